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

int CXSimTextWidths::exact(const QString& text) const {
    // Shaping a text costs far more than looking it up: a page measures its header titles
    // every time it shows a month, and mostly the same names and amounts.
    if (auto it = m_exact.constFind(text); it != m_exact.constEnd())
        return *it;
    int widest = 0;
    if (!text.contains(u'\n')) {
        widest = m_metrics.horizontalAdvance(text);
    } else {
        for (const QString& line : text.split(u'\n'))
            widest = std::max(widest, m_metrics.horizontalAdvance(line));
    }
    if (m_exact.size() >= kExactKept)
        m_exact.clear();
    m_exact.insert(text, widest);
    return widest;
}

int CXSimTextWidths::narrowestWrapped(const QString& text, int height, int maxHeight) const {
    const QPair<int, QString> key(height, text);
    if (auto it = m_wrapped.constFind(key); it != m_wrapped.constEnd())
        return *it;
    const int full = exact(text);
    auto fits = [&](int width) { return wrappedHeight(text, width, maxHeight) <= height; };
    int result = full;
    if (fits(full)) {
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
        result = hi;
    }
    m_wrapped.insert(key, result);
    return result;
}

int CXSimTextWidths::wrappedHeight(const QString& text, int width, int maxHeight) const {
    const QPair<int, QString> key(width, text);
    if (auto it = m_wrappedHeight.constFind(key); it != m_wrappedHeight.constEnd())
        return *it;
    const int height =
        m_metrics.boundingRect(QRect(0, 0, width, maxHeight), Qt::TextWordWrap, text).height();
    m_wrappedHeight.insert(key, height);
    return height;
}
