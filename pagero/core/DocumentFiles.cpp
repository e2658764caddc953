// The document files: the heads of the working files, saving and loading IPD and MPD files,
// and the text export of the pages.
#include "pagero/core/Document.h"
#include "pagero/core/FileFormat.h"
#include "pagero/core/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace pagero {

using namespace format;

// --- file headers ------------------------------------------------------------------------------

void Document::WriteIPDHead() {
    if (!m_pIPD)
        return;
    char h[IpdHeadSize];
    const QByteArray sig = ipdSignature();
    std::memcpy(h, sig.constData(), static_cast<size_t>(sig.size()));
    put16(h + 10, m_iReqFontSize);
    for (int i = 0; i < 4; ++i)
        put32(h + 12 + 4 * i, m_iUserMargins[i]);
    put16(h + 28, m_iFlags);
    put16(h + 30, m_iReqCharsPerLine);
    m_pIPD->seek(0);
    m_pIPD->write(h, IpdHeadSize);
    m_pIPD->seek(m_pIPD->size());
}

void Document::ReadIPDHead() {
    if (!m_pIPD)
        return;
    m_pIPD->seek(0);
    const QByteArray h = m_pIPD->read(IpdHeadSize);
    m_pIPD->seek(m_pIPD->size());
    if (h.size() < IpdHeadSize)
        return;
    m_iReqFontSize = std::max<uint16_t>(get16(h.constData() + 10), 50);
    for (int i = 0; i < 4; ++i)
        m_iUserMargins[i] = get32(h.constData() + 12 + 4 * i);
    m_iFlags = get16(h.constData() + 28);
    m_iReqCharsPerLine = get16(h.constData() + 30);
}

void Document::WriteDPDHead() {
    if (!m_pDPD)
        return;
    char h[DpdHeadSize];
    put16(h + 0, FileMagic);
    put16(h + 2, 1);
    put16(h + 4, 2);
    put16(h + 6, 1);
    put16(h + 8, DpdHeadSize);
    put16(h + 10, m_iFontSize);
    for (int i = 0; i < 4; ++i)
        put32(h + 12 + 4 * i, m_iLayoutMargins[i]);
    put16(h + 28, m_iCharsPerLine);
    put16(h + 30, m_iLinesPerPage);
    put16(h + 32, m_iHeaderRule);
    put16(h + 34, m_iFooterRule);
    m_pDPD->seek(0);
    m_pDPD->write(h, DpdHeadSize);
    m_pDPD->flush();
}

void Document::ReadDPDHead() {
    if (!m_pDPD)
        return;
    m_pDPD->seek(0);
    const QByteArray h = m_pDPD->read(DpdHeadSize);
    if (h.size() < DpdHeadSize)
        return;
    m_iFontSize = get16(h.constData() + 10);
    for (int i = 0; i < 4; ++i)
        m_iLayoutMargins[i] = get32(h.constData() + 12 + 4 * i);
    m_iCharsPerLine = get16(h.constData() + 28);
    m_iLinesPerPage = get16(h.constData() + 30);
    m_iHeaderRule = get16(h.constData() + 32);
    m_iFooterRule = get16(h.constData() + 34);
}

bool Document::ValidIPDHead(const QByteArray& head) {
    return head.size() >= IpdHeadSize && head.startsWith(ipdSignature());
}

bool Document::ValidIPDHead(const QString& szFileName) {
    QFile f(szFileName);
    return f.open(QIODevice::ReadOnly) && ValidIPDHead(f.read(IpdHeadSize));
}

// --- document files ----------------------------------------------------------------------------

namespace {

// Replaces the whole content of an open working file.
bool replaceContent(QFile& file, const QByteArray& data) {
    if (!file.resize(0) || !file.seek(0) || file.write(data) != data.size())
        return false;
    file.flush();
    return true;
}

// Opens the file for reading; false with the reason, naming the file, in *error.
bool openToRead(QFile& in, QString* error) {
    if (in.open(QIODevice::ReadOnly))
        return true;
    *error =
        QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(in.fileName(), in.errorString());
    return false;
}

QByteArray readAllOf(QFile& file) {
    file.flush();
    file.seek(0);
    QByteArray data = file.readAll();
    file.seek(file.size());
    return data;
}

} // namespace

int32_t Document::SaveToIPDFile(const QString& szPath) {
    if (!m_pIPD)
        return 0;
    m_strLastError.clear();
    return writeWholeFile(szPath, readAllOf(*m_pIPD), &m_strLastError) ? 1 : 0;
}

int32_t Document::LoadFromIPDFile(const QString& szPath) {
    if (!m_pIPD)
        return 0;
    QFile in(szPath);
    if (!openToRead(in, &m_strLastError))
        return 0;
    // Never more than a document's bound is read, so a huge file or an endless device (a
    // pipe, /dev/zero) costs nothing.
    QByteArray data;
    if (!in.isSequential() && in.size() <= MaxDocumentBytes)
        data = in.readAll();
    while (in.isSequential() && data.size() <= MaxDocumentBytes) {
        const QByteArray chunk = in.read(64 * 1024);
        if (chunk.isEmpty())
            break;
        data.append(chunk);
    }
    if (data.size() > MaxDocumentBytes || (!in.isSequential() && in.size() > MaxDocumentBytes)) {
        m_strLastError =
            QStringLiteral("Fisierul %1 este prea mare pentru un document.").arg(szPath);
        return 0;
    }
    return LoadDocument(data, szPath);
}

bool Document::CheckDocument(const QByteArray& ipd, const QString& szSource) {
    auto refuse = [&](const QString& why) {
        m_strLastError = QStringLiteral("Fisierul %1 %2").arg(szSource, why);
        return false;
    };
    if (!ValidIPDHead(ipd))
        return refuse(QStringLiteral("nu este un document de tiparire."));
    if (ipd.size() > MaxDocumentBytes)
        return refuse(QStringLiteral("este prea mare pentru un document."));
    const char* h = ipd.constData();
    const int fontSize = get16(h + 10);
    const int chars = get16(h + 30);
    const uint16_t flags = get16(h + 28);
    int64_t margin[4];
    for (int i = 0; i < 4; ++i)
        margin[i] = get32(h + 12 + 4 * i);
    if (chars > MaxCharsPerLine)
        return refuse(QStringLiteral("cere %1 caractere pe linie (cel mult %2).")
                          .arg(chars)
                          .arg(MaxCharsPerLine));
    if (fontSize > MaxFontSize)
        return refuse(QStringLiteral("cere un font de %1 puncte (cel mult %2).")
                          .arg(fontSize / 10)
                          .arg(MaxFontSize / 10));
    // The margins must leave part of the page of this printer, in the document's orientation.
    int64_t across = m_iPageWidth, down = m_iPageHeight;
    if (bool(flags & FlagLandscape) != bool(m_iFlags & FlagLandscape))
        std::swap(across, down);
    if (margin[0] < 0 || margin[1] < 0 || margin[2] < 0 || margin[3] < 0 ||
        margin[0] + margin[2] >= across || margin[1] + margin[3] >= down)
        return refuse(QStringLiteral("are margini in afara paginii (%1, %2, %3, %4).")
                          .arg(margin[0])
                          .arg(margin[1])
                          .arg(margin[2])
                          .arg(margin[3]));
    // Every record is whole: a known kind letter and its terminating zero. A file cut short
    // is refused rather than loaded as a shorter document.
    for (qsizetype pos = IpdHeadSize; pos < ipd.size();) {
        if (!kindLetterKnown(ipd.at(pos)))
            return refuse(QStringLiteral("are o linie de tip necunoscut la pozitia %1.").arg(pos));
        const qsizetype end = ipd.indexOf('\0', pos + 1);
        if (end < 0)
            return refuse(QStringLiteral("este trunchiat (ultima linie nu este intreaga)."));
        pos = end + 1;
    }
    return true;
}

int32_t Document::LoadDocument(const QByteArray& ipd, const QString& szSource) {
    if (!CheckDocument(ipd, szSource))
        return 0;
    const QByteArray previous = readAllOf(*m_pIPD);
    if (!replaceContent(*m_pIPD, ipd)) {
        m_strLastError = QStringLiteral("Fisierul de lucru %1 nu poate fi scris: %2")
                             .arg(m_strIPDFileName, m_pIPD->errorString());
        replaceContent(*m_pIPD, previous);
        ReadIPDHead();
        return 0;
    }
    auto adopt = [this](const QByteArray& image) {
        ReadIPDHead();
        m_bBodyStarted = 0;
        RecordCursor cursor(image);
        char kind = 0;
        QByteArrayView text;
        while (!m_bBodyStarted && cursor.next(&kind, &text))
            m_bBodyStarted = kind == 'B';
        m_bNeedsPaging = 1;
        m_strLastError.clear();
        return Paging();
    };
    if (!adopt(ipd) && !m_strLastError.isEmpty()) {
        // Paging gave up on the document's size: the previous document comes back.
        const QString why = QStringLiteral("Fisierul %1: %2").arg(szSource, m_strLastError);
        replaceContent(*m_pIPD, previous);
        adopt(previous);
        m_strLastError = why;
        return 0;
    }
    return 1;
}

namespace {

// The length of the whole entries at the start of a multiple-document image, or -1 when the
// image is no such file. What follows them is a torn tail (an append cut short) when it looks
// like the start of an entry: its document header, as far as present, is an IPD header.
qsizetype wholeMpdEntries(const QByteArray& mpd) {
    constexpr qsizetype entryHead = 4 + Document::MpdNameSize;
    qsizetype pos = 0;
    int whole = 0;
    while (mpd.size() - pos >= entryHead) {
        const quint32 n = quint32(get32(mpd.constData() + pos));
        if (qint64(n) > mpd.size() - pos - entryHead)
            break;
        if (!Document::ValidIPDHead(mpd.mid(pos + entryHead, n)))
            return -1;
        pos += entryHead + n;
        ++whole;
    }
    if (pos == mpd.size())
        return pos;
    const QByteArray tail = mpd.mid(pos + entryHead, Document::IpdHeadSize);
    const QByteArray expected = ipdSignature();
    const qsizetype seen = std::min<qsizetype>(tail.size(), expected.size());
    if (seen == 0 ? whole == 0 : tail.left(seen) != expected.left(seen))
        return -1;
    return pos;
}

} // namespace

int32_t Document::SaveToMPDFile(const QString& szPath, const QString& szName) {
    if (!m_pIPD)
        return 0;
    m_strLastError.clear();
    // The file is rewritten whole (its entries, then the new one) and renamed into place, so
    // an append cut short never leaves a torn file; a torn tail left by an older cut is dropped.
    QByteArray mpd;
    QFile old(szPath);
    if (old.exists()) {
        if (!QFileInfo(szPath).isFile()) { // a device or a pipe holds no entries to keep
            m_strLastError =
                QStringLiteral("Fisierul %1 nu este un fisier cu documente multiple.").arg(szPath);
            return 0;
        }
        if (!old.open(QIODevice::ReadOnly)) {
            m_strLastError =
                QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(szPath, old.errorString());
            return 0;
        }
        mpd = old.readAll();
        old.close();
        const qsizetype whole = wholeMpdEntries(mpd);
        if (whole < 0) {
            m_strLastError =
                QStringLiteral("Fisierul %1 nu este un fisier cu documente multiple.").arg(szPath);
            return 0;
        }
        mpd.truncate(whole);
    }
    const QByteArray data = readAllOf(*m_pIPD);
    char head[4 + MpdNameSize] = {};
    put32(head, int32_t(data.size()));
    const QByteArray name = ToAnsi(szName).left(MpdNameSize - 1);
    memcpy(head + 4, name.constData(), name.size());
    mpd.append(head, sizeof head);
    mpd.append(data);
    return writeWholeFile(szPath, mpd, &m_strLastError) ? 1 : 0;
}

int32_t Document::LoadFromMPDFile(const QString& szPath, uint16_t iIndex, QStringList* pNames) {
    if (!m_pIPD)
        return 0;
    QFile in(szPath);
    if (!openToRead(in, &m_strLastError))
        return 0;
    QStringList names;
    QByteArray chosen;
    bool found = false, tooBig = false;
    const qint64 size = in.size();
    // Entries are read only as far as the file holds them whole: a length beyond the end is a
    // torn tail (an append cut short) and ends the list.
    for (int i = 0;; ++i) {
        const QByteArray head = in.read(4 + MpdNameSize);
        if (head.size() < 4 + MpdNameSize)
            break;
        const quint32 n = quint32(get32(head.constData()));
        if (qint64(n) > size - in.pos() || n < quint32(IpdHeadSize))
            break;
        QByteArray name = head.mid(4, MpdNameSize);
        const qsizetype zero = name.indexOf('\0');
        if (zero >= 0)
            name.truncate(zero);
        names.append(FromAnsi(name));
        if (i == iIndex) {
            if (n > MaxDocumentBytes) {
                tooBig = true;
                in.seek(in.pos() + n);
                continue;
            }
            chosen = in.read(n);
            found = chosen.size() == qsizetype(n);
        } else if (!in.seek(in.pos() + n)) {
            break;
        }
    }
    if (pNames)
        *pNames = names;
    if (tooBig) {
        m_strLastError =
            QStringLiteral("Documentul %1 din %2 este prea mare.").arg(iIndex).arg(szPath);
        return 0;
    }
    if (!found) {
        m_strLastError = QStringLiteral("Fisierul %1 nu are documentul %2 (are %3).")
                             .arg(szPath)
                             .arg(iIndex)
                             .arg(names.size());
        return 0;
    }
    // An entry that is no IPD document is refused rather than loaded as garbage.
    return LoadDocument(chosen, QStringLiteral("%1 (documentul %2)").arg(szPath).arg(iIndex));
}

int32_t Document::SaveToTextFile(const QString& szPath) {
    if (!m_pDPD)
        return 0;
    m_strLastError.clear();
    const int32_t pages = GetPageCount();
    const int W = m_iCharsPerLine;
    QByteArray text;
    for (int p = 1; p <= pages; ++p) {
        const QByteArray page = ReadPage(p);
        for (int i = 0; i < m_iLinesPerPage; ++i) {
            text.append(FromAnsi(page.mid(qsizetype(i) * W, W)).toUtf8());
            text.append("\r\n");
        }
    }
    return writeWholeFile(szPath, text, &m_strLastError) ? 1 : 0;
}

} // namespace pagero
