// The document's life cycle, its settings, the writing of lines and the reading of its pages.
#include "pagero/core/Document.h"
#include "pagero/core/Directives.h"
#include "pagero/core/FileFormat.h"
#include "pagero/core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <sys/file.h>

namespace pagero {

using namespace format;

Document::Document() = default;

Document::~Document() {
    Uninit();
}

// Makes the IPD and DPD working files in the folder, falling back to "." for each file that cannot
// be made there. Both files are then opened afresh: true only when both exist and both are open.
bool Document::OpenWorkingFiles(const QString& folder) {
    // The temporary file is kept after the QTemporaryFile object goes (auto-remove off), so only
    // its absolute path is carried out; an empty path means it could not be created.
    auto makeIn = [](const QString& dir, const char* prefix) -> QString {
        QTemporaryFile tmp(dir + QLatin1Char('/') + QLatin1String(prefix) +
                           QStringLiteral("XXXXXX.tmp"));
        tmp.setAutoRemove(false);
        if (!tmp.open())
            return QString();
        return QFileInfo(tmp.fileName()).absoluteFilePath();
    };
    QString dir = QStringLiteral(".");
    // The folder is used only when it exists or can be made; otherwise the files go into ".".
    if (!folder.isEmpty() && QDir().mkpath(folder))
        dir = folder;
    m_strIPDFileName = makeIn(dir, "ipd");
    if (m_strIPDFileName.isEmpty())
        m_strIPDFileName = makeIn(QStringLiteral("."), "ipd");
    m_strDPDFileName = makeIn(dir, "dpd");
    if (m_strDPDFileName.isEmpty())
        m_strDPDFileName = makeIn(QStringLiteral("."), "dpd");
    if (m_strIPDFileName.isEmpty() || m_strDPDFileName.isEmpty())
        return false;
    m_pIPD = std::make_unique<QFile>(m_strIPDFileName);
    m_pDPD = std::make_unique<QFile>(m_strDPDFileName);
    // Unbuffered: the files on disk always hold what was written (GetIPDFileName may be read).
    const auto mode = QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered;
    // Truncate empties what the temporary file held. A false return can leave the QFile objects
    // set; Uninit still closes and removes them.
    if (!m_pIPD->open(mode) || !m_pDPD->open(mode))
        return false;
    // Locked while the document lives: the start-up's clean-up of files left by a killed
    // program never takes the files of a document still open.
    ::flock(m_pIPD->handle(), LOCK_EX | LOCK_NB);
    ::flock(m_pDPD->handle(), LOCK_EX | LOCK_NB);
    return true;
}

// Uninit first, so a second Init discards the previous document's working files before new ones
// are made. Every setting is reset here, and the result is that of Initializari(0), which asks for
// the default layout device afresh.
int Document::Init(const QString& szTempFolder, uint16_t iFontSize, uint16_t iFlags,
                   uint16_t iCharsPerLine) {
    Uninit();
    if (!OpenWorkingFiles(szTempFolder))
        return 0;
    // The requested font size never goes below 50 tenths (a request of 30 becomes 50). The
    // characters per line are capped at MaxCharsPerLine (a request of 1200 becomes 1000).
    m_iReqFontSize = std::max<uint16_t>(iFontSize, 50);
    m_iFlags = iFlags;
    m_iReqCharsPerLine = std::min<uint16_t>(iCharsPerLine, MaxCharsPerLine);
    std::fill(std::begin(m_iUserMargins), std::end(m_iUserMargins), 0);
    std::fill(std::begin(m_iLayoutMargins), std::end(m_iLayoutMargins), 0);
    m_iHeaderCount = m_iFooterCount = 0;
    m_aHeaders.clear();
    m_aFooters.clear();
    m_bBodyStarted = 0;
    m_iCodeFontHeight = 36;
    m_strTableHeader.clear();
    m_iPaginaCurenta = 0;
    m_bNeedsPaging = 1;
    // Both file heads are written before the metrics are computed, so the working files are never
    // without a head.
    WriteIPDHead();
    WriteDPDHead();
    return Initializari(0);
}

// Each file is closed, deleted and its pointer reset. A second call finds both pointers empty and
// only clears the names, as when Uninit ran before the destructor.
void Document::Uninit() {
    for (auto* file : {&m_pIPD, &m_pDPD}) {
        if (*file) {
            (*file)->close();
            QFile::remove((*file)->fileName());
            file->reset();
        }
    }
    m_strIPDFileName.clear();
    m_strDPDFileName.clear();
}

// An errno of 0 means the write came up short without a system error, so the text says that the
// write did not finish.
void Document::WorkingFileFailed(const QString& strFile, int iErrno) {
    m_strLastError = QStringLiteral("Fisierul de lucru %1 nu poate fi scris: %2")
                         .arg(strFile, iErrno ? DiskErrorText(iErrno)
                                              : QStringLiteral("scrierea nu s-a incheiat"));
}

// --- settings ----------------------------------------------------------------------------------

int32_t Document::SetUserMargins(const QMargins& mm) {
    // Margins below zero or leaving nothing of the page are refused, the old ones stay.
    const double across = (double(mm.left()) + mm.right()) * 3.937;
    // One millimetre is 3.937 hundredths of an inch: margins of 20 + 20 mm take 157.48 of a page
    // 800 wide and are accepted. A page size of 0 (not yet known) skips that check.
    const double down = (double(mm.top()) + mm.bottom()) * 3.937;
    if (mm.left() < 0 || mm.top() < 0 || mm.right() < 0 || mm.bottom() < 0 ||
        (m_iPageWidth > 0 && across >= m_iPageWidth) ||
        (m_iPageHeight > 0 && down >= m_iPageHeight)) {
        m_strLastError = QStringLiteral("Margini incorecte: %1, %2, %3, %4 mm.")
                             .arg(mm.left())
                             .arg(mm.top())
                             .arg(mm.right())
                             .arg(mm.bottom());
        return 0;
    }
    // Stored truncated: 20 mm becomes 78 hundredths.
    m_iUserMargins[0] = MmToHundredths(mm.left());
    m_iUserMargins[1] = MmToHundredths(mm.top());
    m_iUserMargins[2] = MmToHundredths(mm.right());
    m_iUserMargins[3] = MmToHundredths(mm.bottom());
    WriteIPDHead();
    m_bNeedsPaging = 1;
    return 1;
}

QMargins Document::GetUserMargins() const {
    return QMargins(m_iUserMargins[0], m_iUserMargins[1], m_iUserMargins[2], m_iUserMargins[3]);
}

// Only marks the document for paging; SetOrientation below pages at once.
void Document::SetFlags(uint16_t iFlags) {
    m_iFlags = iFlags;
    WriteIPDHead();
    m_bNeedsPaging = 1;
}

void Document::SetOrientation(int iOrientation) {
    if (iOrientation == 1)
        m_iFlags |= FlagLandscape;
    else
        m_iFlags &= uint16_t(~FlagLandscape);
    WriteIPDHead();
    m_bNeedsPaging = 1;
    Paging();
}

void Document::SetEscProc(EscProc proc, int iUserData) {
    m_pEscProc = proc;
    m_iEscUserData = iUserData;
}

int Document::ComputeEscProc(QPainter* dc) {
    return m_pEscProc ? m_pEscProc(dc, m_iEscUserData) : 0;
}

// --- writing -----------------------------------------------------------------------------------

int32_t Document::WriteLn(const QString& strText, int32_t iKind) {
    m_strLastError.clear();
    // An unknown kind yields no letter and is refused, as is any write before the working files
    // exist.
    const char letter = kindLetter(iKind);
    if (!letter || !m_pIPD)
        return 0;
    if ((iKind == KindHeader || iKind == KindFooter) && m_bBodyStarted)
        return 0;
    m_bNeedsPaging = 1;
    QByteArray rec;
    rec.reserve(strText.size() + 2);
    rec.append(letter);
    // NUL bytes are dropped because each record ends in one. The body line "abc" is stored as the
    // kind letter, a, b, c and a NUL: 5 bytes.
    QByteArray text = ToAnsi(strText);
    text.replace('\0', "");
    rec.append(text);
    rec.append('\0');
    // A line the working file did not take is not stored: the caller learns it, and why.
    const qint64 at = m_pIPD->size();
    errno = 0;
    if (m_pIPD->write(rec) != rec.size()) {
        WorkingFileFailed(m_strIPDFileName, errno);
        m_pIPD->resize(at);
        m_pIPD->seek(at);
        return 0;
    }
    // Counted only once the record is on disk; the first body line closes the header and footer
    // blocks.
    if (iKind == KindHeader)
        ++m_iHeaderCount;
    else if (iKind == KindFooter)
        ++m_iFooterCount;
    else if (iKind == KindBody)
        m_bBodyStarted = 1;
    return 1;
}

int32_t Document::QWriteMultiLine(const QString& strText, int iJustify) {
    // Wraps to the width of the last layout. Each line goes through WriteLn, whose results are not
    // looked at, so the call returns 1 even when lines were refused.
    for (const QString& line : WrapParagraph(strText, m_iCharsPerLine, iJustify != 0))
        WriteLn(line, KindBody);
    return 1;
}

int32_t Document::QWriteBarCode(const QString& strCode, int32_t iKind) {
    return WriteLn(QStringLiteral("@@BC:") + strCode.trimmed(), iKind);
}

void Document::TurnPage() {
    WriteLn(QStringLiteral("@@FF"), KindBody);
}

int32_t Document::Reset() {
    m_bNeedsPaging = 1;
    return 1;
}

// --- the laid-out pages ------------------------------------------------------------------------

int32_t Document::GetPageCount() {
    // Pages are the DPD bytes after its head divided by L * W: with 60 lines of 80 characters and
    // 36 + 9600 bytes, 2 pages.
    Paging();
    if (!m_pDPD || !m_iLinesPerPage || !m_iCharsPerLine)
        return 0;
    const qint64 size = m_pDPD->size() - DpdHeadSize;
    return size <= 0 ? 0 : int32_t(size / m_iLinesPerPage / m_iCharsPerLine);
}

int32_t Document::GetLinesOnPage() {
    Paging();
    return m_iLinesPerPage;
}

int32_t Document::GetCharsPerLine() {
    Paging();
    return m_iCharsPerLine;
}

int32_t Document::GetFont() {
    Paging();
    if (!m_pDPD)
        return 0;
    m_pDPD->seek(0);
    const QByteArray h = m_pDPD->read(DpdHeadSize);
    // The layout's font size is the 16-bit value at byte 10 of the DPD head; 0 when the head is
    // short.
    return h.size() < DpdHeadSize ? 0 : get16(h.constData() + 10);
}

QByteArray Document::ReadPage(int iPage) {
    // GetPageCount pages first and returns 0 without a DPD file, so any page it accepts can be
    // read.
    const int32_t count = GetPageCount();
    if (iPage < 1 || iPage > count)
        return QByteArray();
    const qint64 size = qint64(m_iLinesPerPage) * m_iCharsPerLine;
    // Page p starts at 36 + (p - 1) * L * W bytes.
    m_pDPD->seek(DpdHeadSize + (iPage - 1) * size);
    return m_pDPD->read(size);
}

QString Document::GetPageLine(int iPage, int iLine) {
    const QByteArray page = ReadPage(iPage);
    if (page.isEmpty() || iLine < 0 || iLine >= m_iLinesPerPage)
        return QString();
    // Line i of a page is the W bytes from i * W.
    return FromAnsi(page.mid(qsizetype(iLine) * m_iCharsPerLine, m_iCharsPerLine));
}

} // namespace pagero
