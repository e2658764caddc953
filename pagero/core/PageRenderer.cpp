// Drawing pages with QPainter onto any paint device: the screen, a printer, an image or a PDF.
// Text lines keep the grid of the monospaced font; a barcode line is drawn as a Code 128
// symbol in the slot the layout reserved for it.
#include "pagero/core/Directives.h"
#include "pagero/core/Document.h"
#include "pagero/core/SafeFile.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace pagero {

namespace {

// Module width aimed at for a barcode: one hundredth of an inch (0.254 mm).
constexpr double kModule = 1.0;
// Blank modules a scanner needs on either side of a Code 128 symbol.
constexpr double kQuietZone = 10.0;

struct ZintDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// The bars of a Code 128 symbol of the text, as (start, width) runs in modules, and the
// symbol's width in modules; false when the text cannot be encoded.
bool code128Bars(const QByteArray& text, std::vector<std::pair<double, double>>* bars,
                 double* modules) {
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol || text.isEmpty())
        return false;
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = DATA_MODE;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    symbol->scale = 1.0f;
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.constData()),
                        int(text.size())) >= ZINT_ERROR)
        return false;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector ||
        symbol->width <= 0)
        return false;
    // Vector units per module: the vector's width spans the symbol's modules.
    const double unit = symbol->vector->width / symbol->width;
    bars->clear();
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        bars->push_back({r->x / unit, r->width / unit});
    std::sort(bars->begin(), bars->end());
    *modules = symbol->width;
    return !bars->empty();
}

} // namespace

// --- drawing ------------------------------------------------------------------------------------

void Document::DrawPage(QPainter& dc, int iPage, double fScale) {
    const QByteArray page = ReadPage(iPage);
    const int L = m_iLinesPerPage, W = m_iCharsPerLine;
    if (page.size() < qsizetype(L) * W || fScale <= 0)
        return;
    dc.save();
    const double dpi = dc.device() ? dc.device()->logicalDpiY() : 96.0;
    QFont font = EzCreateFont(FontFamily(), m_iFontSize);
    // Point size on this device that gives the page's font size at this scale.
    font.setPointSizeF(m_iFontSize / 10.0 * 100.0 * fScale / dpi);
    dc.setFont(font);
    const QFontMetricsF fm(font, dc.device());
    const double x0 = m_iLayoutMargins[0] * fScale;
    const double y0 = m_iLayoutMargins[1] * fScale;
    const double lh = m_iLineHeight * fScale;
    const double charWidth = fm.horizontalAdvance(QString(W, QLatin1Char('M'))) / std::max(W, 1);
    const double lineWidth = charWidth * W;
    dc.setPen(Qt::black);
    // The ink of one hyphen, and a pen that strokes a row of them: dashes as long as the ink,
    // gaps as the rest of a column (in units of the pen's width, as QPen counts them).
    const QRectF hyphen = fm.boundingRect(QLatin1Char('-'));
    QPen hyphenPen(Qt::black, std::max(hyphen.height(), 1e-3), Qt::SolidLine, Qt::FlatCap);
    if (hyphen.width() > 0 && charWidth - hyphen.width() > 1e-6)
        hyphenPen.setDashPattern({hyphen.width() / hyphenPen.widthF(),
                                  (charWidth - hyphen.width()) / hyphenPen.widthF()});

    auto lineAt = [&](int i) { return page.mid(qsizetype(i) * W, W); };
    auto isRule = [&](int i) {
        return (m_iHeaderRule && i == m_iHeaderRule) || (m_iFooterRule && i == m_iFooterRule);
    };
    for (int i = 0; i < L; ++i) {
        const QByteArray line = lineAt(i);
        const QByteArray code = BarcodeText(line);
        if (!code.isEmpty()) {
            std::vector<std::pair<double, double>> bars;
            double modules = 0;
            if (code128Bars(code, &bars, &modules)) {
                // Module width: a whole number of device pixels near 0.254 mm (3 dots at 300 dpi),
                // narrower only when the symbol and its quiet zones would not fit the line.
                const double span = modules + 2 * kQuietZone;
                double module = std::max(1.0, std::round(kModule * fScale));
                if (module * span > lineWidth)
                    module = lineWidth / span;
                const double quiet = kQuietZone * module;
                const double codeWidth = module * span;
                // The symbol takes its own line and grows into the lines below only where they
                // are blank under it, up to the barcode height, never over a rule line.
                const int columns =
                    std::min(W, int(std::ceil(codeWidth / std::max(charWidth, 1e-9))));
                int rows = 1;
                while (i + rows < L && !isRule(i + rows) &&
                       (rows + 1) * m_iLineHeight <= m_iCodeFontHeight &&
                       lineAt(i + rows).left(columns).trimmed().isEmpty())
                    ++rows;
                const double top = y0 + i * lh + 0.1 * lh;
                const double height = rows * lh - 0.2 * lh;
                // The quiet zone left of the bars lies inside the line: nothing else is drawn
                // there, and it never falls off the page when the margin is 0.
                for (const auto& [start, width] : bars)
                    dc.fillRect(QRectF(x0 + quiet + start * module, top, width * module, height),
                                Qt::black);
                continue;
            }
        }
        if (line.trimmed().isEmpty())
            continue;
        // Text runs at their columns; rules as a dashed stroke laid exactly over the hyphens
        // the font would draw: same position, thickness, length and spacing.
        const QString text = FromAnsi(line);
        const double baseline = y0 + i * lh + fm.ascent();
        for (const LineRun& run : DrawingRuns(text)) {
            const double x = x0 + run.start * charWidth;
            if (!run.rule) {
                dc.drawText(QPointF(x, baseline), text.mid(run.start, run.length));
                continue;
            }
            const double dashX = x + hyphen.left();
            const double dashY = baseline + hyphen.center().y();
            dc.setPen(hyphenPen);
            dc.drawLine(QPointF(dashX, dashY),
                        QPointF(dashX + (run.length - 1) * charWidth + hyphen.width(), dashY));
            dc.setPen(Qt::black);
        }
    }
    // Rule lines at the middle of their line, across a full text line.
    dc.setPen(QPen(Qt::black, std::max(1.0, 0.5 * fScale)));
    for (int r : {int(m_iHeaderRule), int(m_iFooterRule)}) {
        if (!r)
            continue;
        const double y = y0 + r * lh + lh / 2;
        dc.drawLine(QPointF(x0, y), QPointF(x0 + lineWidth, y));
    }
    dc.restore();
}

void Document::PrintAPage(QPainter& dc) {
    const double dpi = dc.device() ? dc.device()->logicalDpiX() : 600.0;
    DrawPage(dc, m_iPaginaCurenta, dpi / 100.0);
}

int32_t Document::PrevPage(int32_t iPage, QPainter* pDC, double fZoom) {
    if (!pDC || !m_iPageWidth)
        return 1;
    const double dpi = pDC->device() ? pDC->device()->logicalDpiX() : 96.0;
    const double scale = fZoom * dpi / 100.0 * m_iPageDisplayWidth / m_iPageWidth;
    pDC->fillRect(QRectF(0, 0, m_iPageWidth * scale, m_iPageHeight * scale), Qt::white);
    DrawPage(*pDC, iPage, scale);
    return 1;
}

namespace {
double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}
} // namespace

int Document::PageDisplayWidthPx() const {
    return int(std::lround(m_iPageDisplayWidth * screenDpi() / 100.0));
}
int Document::PageDisplayHeightPx() const {
    return int(std::lround(m_iPageDisplayHeight * screenDpi() / 100.0));
}

// --- pages onto a paged device -----------------------------------------------------------------

int32_t Document::RenderPages(const QList<int>& pages, QPagedPaintDevice& device,
                              const QString& strDevice) {
    QPainter painter;
    if (!painter.begin(&device)) {
        m_strLastError = QStringLiteral("Tiparirea la %1 nu poate porni.").arg(strDevice);
        return 0;
    }
    bool first = true;
    for (int p : pages) {
        if (!first && !device.newPage()) {
            painter.end();
            m_strLastError =
                QStringLiteral("Imprimanta %1 nu a primit pagina %2.").arg(strDevice).arg(p);
            return 0;
        }
        first = false;
        m_iPaginaCurenta = p;
        PrintAPage(painter);
    }
    if (!painter.end()) {
        m_strLastError =
            QStringLiteral("Imprimanta %1 a raportat o eroare la tiparire.").arg(strDevice);
        return 0;
    }
    return 1;
}

int32_t Document::WritePdfFile(const QList<int>& pages, const QPageLayout& layout,
                               const QString& strPath) {
    SafeFile file(strPath);
    if (!file.open()) {
        m_strLastError = file.errorString();
        return 0;
    }
    int32_t printed = 0;
    {
        // The writer writes through the safe file, so a disk that fills up under it is caught
        // by the file's own checks and named.
        QPdfWriter pdf(&file);
        pdf.setResolution(PdfResolution);
        pdf.setPageLayout(layout);
        pdf.setTitle(QStringLiteral("Morvel Doc"));
        pdf.setCreator(QStringLiteral("Pagero"));
        printed = RenderPages(pages, pdf, strPath);
    }
    if (!printed) {
        m_strLastError = QStringLiteral("Fisierul %1 nu poate fi scris: %2")
                             .arg(strPath, file.reason().isEmpty()
                                               ? QStringLiteral("tiparirea in PDF nu a pornit")
                                               : file.reason());
        return 0;
    }
    if (!file.commit()) {
        m_strLastError = file.errorString();
        return 0;
    }
    return 1;
}

int32_t Document::SaveToPDFFile(const QString& strPath) {
    m_strLastError.clear();
    if (!m_pDevice || strPath.isEmpty())
        return 0;
    const int32_t count = GetPageCount();
    if (count <= 0) {
        m_strLastError = QStringLiteral("Documentul nu are pagini.");
        return 0;
    }
    QList<int> pages;
    for (int p = 1; p <= count; ++p)
        pages.append(p);
    return WritePdfFile(pages, m_pDevice->pageLayout(), strPath);
}

} // namespace pagero
