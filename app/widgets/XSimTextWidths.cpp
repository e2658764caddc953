#include "widgets/XSimTextWidths.h"

#include <QRegularExpression>

#include <algorithm>

CXSimTextWidths::CXSimTextWidths(const QFont& font)
    : m_font(font), m_metrics(font), m_metricsF(font) {
    m_latin.fill(-1);
}

qreal CXSimTextWidths::advance(QChar ch) const {
    const char16_t code = ch.unicode();
    if (code < m_latin.size()) {
        qreal& cached = m_latin[code];
        if (cached < 0)
            cached = m_metricsF.horizontalAdvance(ch);
        return cached;
    }
    auto it = m_other.constFind(code);
    if (it == m_other.constEnd())
        it = m_other.insert(code, m_metricsF.horizontalAdvance(ch));
    return *it;
}

qreal CXSimTextWidths::estimate(const QString& text) const {
    // Fitting a page's columns estimates every text of the page: the advances already known
    // are read straight from the table.
    qreal widest = 0, line = 0;
    const QChar* p = text.constData();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t code = p[i].unicode();
        if (code == u'\n') {
            widest = std::max(widest, line);
            line = 0;
        } else if (code < m_latin.size() && m_latin[code] >= 0) {
            line += m_latin[code];
        } else {
            line += advance(QChar(code));
        }
    }
    return std::max(widest, line);
}

namespace {

// Texts kept measured per table; past that the table is forgotten all at once.
constexpr qsizetype kKept = 8192;

// The value already worked out for the key, or measure()'s, kept for the next time.
template <class Key, class Measure>
int Remembered(QHash<Key, int>& memo, const Key& key, Measure measure) {
    if (auto it = memo.constFind(key); it != memo.constEnd())
        return *it;
    const int value = measure();
    if (memo.size() >= kKept)
        memo.clear();
    memo.insert(key, value);
    return value;
}

} // namespace

int CXSimTextWidths::exact(const QString& text) const {
    // Shaping a text costs far more than looking it up: a page measures its header titles
    // every time it shows a month, and mostly the same names and amounts.
    return Remembered(m_exact, text, [&] {
        if (!text.contains(u'\n'))
            return m_metrics.horizontalAdvance(text);
        int widest = 0;
        for (const QString& line : text.split(u'\n'))
            widest = std::max(widest, m_metrics.horizontalAdvance(line));
        return widest;
    });
}

int CXSimTextWidths::narrowestWrapped(const QString& text, int height, int maxHeight) const {
    return Remembered(m_wrapped, QPair<int, QString>(height, text), [&] {
        const int full = exact(text);
        auto fits = [&](int width) { return wrappedHeight(text, width, maxHeight) <= height; };
        if (!fits(full))
            return full;
        int narrow = 0;
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
            narrow = std::max(narrow, m_metrics.horizontalAdvance(word));
        int lo = std::min(narrow, full), hi = full; // fits(hi) holds
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return hi;
    });
}

int CXSimTextWidths::wrappedHeight(const QString& text, int width, int maxHeight) const {
    return Remembered(m_wrappedHeight, QPair<int, QString>(width, text), [&] {
        return m_metrics.boundingRect(QRect(0, 0, width, maxHeight), Qt::TextWordWrap, text)
            .height();
    });
}
