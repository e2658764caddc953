// The page metrics: the page of the layout device, the largest monospaced font at which the
// requested characters fit a line, the line height and the lines and characters of a page.
#include "pagero/core/Document.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace pagero {

QFont Document::EzCreateFont(const QString& strFace, int iTenths, int iAttributes) {
    QFont f(strFace);
    f.setFamilies({strFace, QStringLiteral("Liberation Mono")});
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Latin text in a monospaced font needs no shaping: each character is its glyph, one
    // column wide. Skipping the shaper is most of the cost of drawing a line.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPointSizeF(std::max(iTenths, 1) / 10.0);
    f.setBold(iAttributes & 1);
    f.setItalic(iAttributes & 2);
    f.setUnderline(iAttributes & 4);
    f.setStrikeOut(iAttributes & 8);
    return f;
}

QString Document::FontFamily() {
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("Courier New"))
                                      ? QStringLiteral("Courier New")
                                      : QStringLiteral("Liberation Mono");
    return family;
}

QPageLayout Document::PdfPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

QPagedPaintDevice* Document::LayoutDevice(int iStoredPrinter) {
    if (iStoredPrinter == 0 || !m_pPdfPage) {
        // Nothing is written to it: it only lends its page and resolution to the metrics.
        m_pPdfPage = std::make_unique<QPdfWriter>(QString());
        m_pPdfPage->setResolution(PdfResolution);
        m_pPdfPage->setPageLayout(PdfPageLayout());
    }
    return m_pPdfPage.get();
}

int Document::Initializari(int iStoredPrinter) {
    m_pDevice = LayoutDevice(iStoredPrinter);
    if (!m_pDevice)
        return 0;
    m_pDevice->setPageOrientation((m_iFlags & FlagLandscape) ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
    if (m_pDevice->widthMM() <= 0 || m_pDevice->heightMM() <= 0 || m_pDevice->logicalDpiX() <= 0 ||
        m_pDevice->logicalDpiY() <= 0)
        return 0;

    WriteIPDHead();
    ReadIPDHead();
    m_iPageHeight = MmToHundredths(m_pDevice->heightMM());
    m_iPageWidth = MmToHundredths(m_pDevice->widthMM());
    CalculateMargins();

    const QString family = FontFamily();
    if (m_iReqCharsPerLine) {
        CalculateFont(family);
    } else {
        m_iFontSize = m_iReqFontSize;
        m_iPageDisplayWidth = m_iPageWidth;
        m_iPageDisplayHeight = m_iPageHeight;
    }
    const QFontMetricsF fm(EzCreateFont(family, m_iFontSize), m_pDevice);
    const double toHundredthsY = 100.0 / m_pDevice->logicalDpiY();
    const double toHundredthsX = 100.0 / m_pDevice->logicalDpiX();
    // The line pitch is the font's full height, rounded up so that lines never overlap.
    m_iLineHeight = std::max(1, int(std::ceil(fm.height() * toHundredthsY - 1e-6)));
    // In 64 bits: margins come from files and callers, and must never overflow the page.
    const int64_t usableHeight = int64_t(m_iPageHeight) - m_iLayoutMargins[1] - m_iLayoutMargins[3];
    m_iLinesPerPage = uint16_t(std::clamp<int64_t>(usableHeight / m_iLineHeight, 0, 65535));
    if (m_iReqCharsPerLine) {
        m_iCharsPerLine = m_iReqCharsPerLine;
    } else {
        const double charWidth = fm.horizontalAdvance(QLatin1Char('M')) * toHundredthsX;
        const int64_t usableWidth =
            int64_t(m_iPageWidth) - m_iLayoutMargins[0] - m_iLayoutMargins[2];
        m_iCharsPerLine = uint16_t(std::clamp<int64_t>(
            charWidth > 0 ? int64_t(usableWidth / charWidth) : 0, 0, MaxCharsPerLine));
    }
    WriteDPDHead();
    return 1;
}

void Document::CalculateMargins() {
    std::copy(std::begin(m_iUserMargins), std::end(m_iUserMargins), m_iLayoutMargins);
}

int Document::CalculateFont(const QString& strFamily) {
    const QString buffer(m_iReqCharsPerLine, QLatin1Char('B'));
    const double available = double(m_iPageWidth) - m_iLayoutMargins[0] - m_iLayoutMargins[2];
    const double toHundredths = 100.0 / m_pDevice->logicalDpiX();
    auto widthAt = [&](int size) {
        return QFontMetricsF(EzCreateFont(strFamily, size), m_pDevice).horizontalAdvance(buffer) *
               toHundredths;
    };
    int chosen = 50;
    double chosenWidth = widthAt(50);
    // Sizes above the largest a document may ask for are not tried: a very short line on a wide
    // page would otherwise create a font for every point up to the thousands.
    for (int size = 50; size <= MaxFontSize; size += 10) {
        const double width = size == 50 ? chosenWidth : widthAt(size);
        if (width > available)
            break;
        chosen = size;
        chosenWidth = width;
    }
    m_iFontSize = uint16_t(chosen);

    // The page on the screen: the same text measured on the screen gives its scale.
    const QFont font = EzCreateFont(strFamily, m_iFontSize);
    const QFontMetricsF screen(font);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const double screenDpi = primary ? primary->logicalDotsPerInchX() : 96.0;
    const double screenWidth =
        screen.horizontalAdvance(buffer) * 100.0 / (screenDpi > 0 ? screenDpi : 96.0);
    m_iPageDisplayWidth =
        chosenWidth > 0 ? int(std::lround(screenWidth * m_iPageWidth / chosenWidth)) : m_iPageWidth;
    m_iPageDisplayHeight =
        m_iPageWidth > 0 ? int(int64_t(m_iPageDisplayWidth) * m_iPageHeight / m_iPageWidth) : 0;
    return m_iFontSize;
}

} // namespace pagero
