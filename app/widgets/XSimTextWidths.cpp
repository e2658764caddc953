#include "widgets/XSimTextWidths.h"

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
    qreal widest = 0, line = 0;
    for (QChar ch : text) {
        if (ch == u'\n') {
            widest = std::max(widest, line);
            line = 0;
        } else {
            line += advance(ch);
        }
    }
    return std::max(widest, line);
}

int CXSimTextWidths::exact(const QString& text) const {
    if (!text.contains(u'\n'))
        return m_metrics.horizontalAdvance(text);
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, m_metrics.horizontalAdvance(line));
    return widest;
}
