// Paging: the written lines laid out into pages of exactly L lines of W characters, with the
// header and footer blocks, the running table header and the page breaks.
#include "pagero/core/Directives.h"
#include "pagero/core/Document.h"
#include "pagero/core/FileFormat.h"

#include <QFile>

#include <cerrno>

namespace pagero {

using namespace format;

QByteArray Document::Conv(int iWidth, const QByteArray& text, int iPage) {
    return LayOutLine(iWidth, text, iPage);
}

int Document::Paging() {
    if (!m_bNeedsPaging)
        return 1;
    m_bNeedsPaging = 0;
    if (!m_pIPD || !m_pDPD)
        return 0;
    m_strLastError.clear();
    ReadIPDHead();
    m_pIPD->flush();
    m_pIPD->seek(0);
    const QByteArray ipd = m_pIPD->readAll();
    m_pIPD->seek(m_pIPD->size());

    // The header and footer blocks: the H and F records before the first body record.
    m_aHeaders.clear();
    m_aFooters.clear();
    {
        RecordCursor cursor(ipd);
        char kind = 0;
        QByteArrayView text;
        while (cursor.next(&kind, &text) && kind != 'B') {
            if (kind == 'H' && m_aHeaders.size() < 65535)
                m_aHeaders.append(text.toByteArray());
            else if (kind == 'F' && m_aFooters.size() < 65535)
                m_aFooters.append(text.toByteArray());
        }
    }
    m_iHeaderCount = uint16_t(m_aHeaders.size());
    m_iFooterCount = uint16_t(m_aFooters.size());

    const bool headers = m_iFlags & FlagHeaders;
    const bool footers = m_iFlags & FlagFooters;
    const bool breaks = m_iFlags & FlagPageBreaks;
    m_iHeaderRule = m_iFooterRule = 0;
    if (!Initializari(1)) {
        m_pDPD->resize(DpdHeadSize);
        return 0;
    }
    const int L = m_iLinesPerPage, W = m_iCharsPerLine;
    m_iHeaderRule = headers ? m_iHeaderCount : 0;
    m_iFooterRule = footers && L > m_iFooterCount ? uint16_t(L - m_iFooterCount - 1) : 0;
    WriteDPDHead();
    m_pDPD->resize(DpdHeadSize);

    // Both blocks, each with its blank separator, must leave room for one body line.
    const int reserved = (headers ? m_iHeaderCount + 1 : 0) + (footers ? m_iFooterCount + 1 : 0);
    if (W <= 0 || L <= 0 || reserved >= L)
        return 0;
    const int bodyCapacity = L - (footers ? m_iFooterCount + 1 : 0);
    const qint64 pageBytes = qint64(L) * W;

    // The body records in order, one looked ahead so that the last page is known.
    RecordCursor cursor(ipd);
    QByteArrayView pending;
    auto nextBody = [&]() {
        char kind = 0;
        QByteArrayView text;
        while (cursor.next(&kind, &text))
            if (kind == 'B') {
                pending = text;
                return true;
            }
        return false;
    };
    const QByteArray blank(W, ' ');
    QByteArray out;
    out.reserve(pageBytes);
    bool hasTable = false;
    m_strTableHeader.clear();
    bool more = nextBody();
    int page = 0;
    qint64 written = 0;
    m_pDPD->seek(DpdHeadSize);
    do {
        // Pages go to the file one at a time, so memory stays at one page whatever the length.
        if (written + pageBytes > m_iMaxLayoutBytes) {
            m_strLastError =
                QStringLiteral("Documentul depaseste %1 MB in pagini si nu poate fi paginat.")
                    .arg(m_iMaxLayoutBytes >> 20);
            m_pDPD->resize(DpdHeadSize);
            return 0;
        }
        ++page;
        m_iPaginaCurenta = page;
        m_iLineOnPage = 0;
        out.clear();
        auto emitLine = [&](const QByteArray& line) {
            out.append(line);
            ++m_iLineOnPage;
        };
        if (headers) {
            for (const QByteArray& h : std::as_const(m_aHeaders))
                emitLine(Conv(W, h, page));
            emitLine(blank);
        }
        // The running table header is repeated only where a body line still fits below it.
        if (hasTable && m_iLineOnPage + 1 < bodyCapacity)
            emitLine(Conv(W, m_strTableHeader, page));
        while (m_iLineOnPage < bodyCapacity) {
            if (!more) {
                emitLine(blank);
                continue;
            }
            const QByteArrayView text = pending;
            more = nextBody();
            if (breaks && text.startsWith("@@FF")) {
                while (m_iLineOnPage < bodyCapacity)
                    emitLine(blank);
            } else if (text.startsWith("@@TAB.")) {
                hasTable = false;
                m_strTableHeader.clear();
            } else if (text.startsWith("@@TAB:")) {
                hasTable = true;
                m_strTableHeader = text.sliced(6).toByteArray();
                emitLine(Conv(W, m_strTableHeader, page));
            } else {
                emitLine(Conv(W, text.toByteArray(), page));
            }
        }
        if (footers) {
            emitLine(blank);
            for (const QByteArray& f : std::as_const(m_aFooters))
                emitLine(Conv(W, f, page));
        }
        errno = 0;
        if (m_pDPD->write(out) != out.size()) {
            WorkingFileFailed(m_strDPDFileName, errno);
            m_pDPD->resize(DpdHeadSize);
            return 0;
        }
        written += out.size();
    } while (more);

    m_pDPD->flush();
    m_iPaginaCurenta = 1;
    return 1;
}

} // namespace pagero
