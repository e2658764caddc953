#pragma once
// Widths of cell texts in one font, for fitting columns to grids of many rows. Shaping a text to
// measure it costs far more than adding up the advances of its characters, so every text gets
// the cheap estimate and only the few whose estimate comes near the largest are measured
// exactly: kerning moves a text's width by a few pixels, never by a twentieth of it.

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPair>
#include <QString>

#include <array>

class CXSimTextWidths {
public:
    explicit CXSimTextWidths(const QFont& font);

    const QFont& font() const { return m_font; }
    const QFontMetrics& metrics() const { return m_metrics; }
    // The sum of the character advances of the widest line.
    qreal estimate(const QString& text) const;
    // The shaped width of the widest line (remembered).
    int exact(const QString& text) const;
    // How far an estimate can be from the exact width: kerning moves a pair of characters by a
    // pixel or so, rounding the whole by one.
    static qreal margin(qreal largestEstimate) { return largestEstimate / 20 + 3; }
    // The narrowest width at which the text, its words wrapped, fits the height (its exact
    // width when it does not fit even unwrapped). Remembered: a page's header titles are
    // fitted again every time the page shows a month.
    int narrowestWrapped(const QString& text, int height, int maxHeight) const;
    // The height of the text with its words wrapped at the width; remembered as well.
    int wrappedHeight(const QString& text, int width, int maxHeight) const;

private:
    qreal advance(QChar ch) const;

    QFont m_font;
    QFontMetrics m_metrics;
    QFontMetricsF m_metricsF;
    mutable std::array<qreal, 256> m_latin; // negative: not measured yet
    mutable QHash<char16_t, qreal> m_other;
    mutable QHash<QString, int> m_exact;                     // text -> shaped width
    mutable QHash<QPair<int, QString>, int> m_wrapped;       // height, text -> narrowest width
    mutable QHash<QPair<int, QString>, int> m_wrappedHeight; // width, text -> height
};
