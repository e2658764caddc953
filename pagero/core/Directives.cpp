// The line directives as text rules.
#include "pagero/core/Directives.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pagero {

namespace {

// The text with "%d" (and its flag, width and precision forms) replaced by the page number and
// "%%" by "%"; any other conversion stays as written, so no text can read a missing argument.
QByteArray formatPage(const QByteArray& part, int page) {
    if (!part.contains('%'))
        return part;
    QByteArray out;
    out.reserve(part.size() + 8);
    const qsizetype n = part.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = part.at(i);
        if (c != '%') {
            out.append(c);
            continue;
        }
        if (i + 1 < n && part.at(i + 1) == '%') {
            out.append('%');
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && strchr("-+ 0#", part.at(j)))
            ++j;
        qsizetype widthStart = j;
        while (j < n && isdigit(static_cast<unsigned char>(part.at(j))))
            ++j;
        qsizetype widthEnd = j;
        if (j < n && part.at(j) == '.') {
            ++j;
            while (j < n && isdigit(static_cast<unsigned char>(part.at(j))))
                ++j;
        }
        const qsizetype modifiers = j; // length modifiers are dropped: the page is an int
        while (j < n && strchr("hlLqjzt", part.at(j)))
            ++j;
        if (j < n && (part.at(j) == 'd' || part.at(j) == 'i' || part.at(j) == 'u') &&
            widthEnd - widthStart <= 3) {
            const QByteArray conversion = part.mid(i, modifiers - i) + 'd';
            char buf[1100];
            snprintf(buf, sizeof buf, conversion.constData(), page);
            out.append(buf);
            i = j;
        } else {
            out.append(c);
        }
    }
    return out;
}

// One character per column: a tab goes on to the next multiple of 8 columns (counted from the
// start of the part) and any other control character becomes one blank. The page, the text
// export and the drawing then all keep the grid.
QByteArray expandTabs(const QByteArray& part) {
    if (std::none_of(part.begin(), part.end(), [](char c) { return uchar(c) < 0x20; }))
        return part;
    QByteArray out;
    out.reserve(part.size() + 8);
    for (char c : part) {
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out.append(uchar(c) < 0x20 ? ' ' : c);
    }
    return out;
}

// Pads a line to the width by widening the gaps between its words: each gap gets
// missing / gaps more blanks and the first missing % gaps gaps one more.
QString justifyLine(const QString& line, int width) {
    const int missing = width - int(line.size());
    if (missing <= 0)
        return line;
    std::vector<qsizetype> gapEnds; // index of the first character after each inner gap
    qsizetype first = 0;
    while (first < line.size() && line.at(first) == QLatin1Char(' '))
        ++first;
    for (qsizetype i = first + 1; i < line.size(); ++i)
        if (line.at(i) != QLatin1Char(' ') && line.at(i - 1) == QLatin1Char(' '))
            gapEnds.push_back(i);
    if (gapEnds.empty())
        return line;
    const int gaps = int(gapEnds.size());
    QString out;
    out.reserve(width);
    qsizetype from = 0;
    for (int g = 0; g < gaps; ++g) {
        out.append(line.mid(from, gapEnds[g] - from));
        out.append(QString(missing / gaps + (g < missing % gaps ? 1 : 0), QLatin1Char(' ')));
        from = gapEnds[g];
    }
    out.append(line.mid(from));
    return out;
}

} // namespace

QByteArray LayOutLine(int iWidth, const QByteArray& text, int iPage) {
    const int width = std::max(iWidth, 0);
    QByteArray line(width, ' ');
    const qsizetype c = text.indexOf("@@C:");
    const qsizetype r = text.indexOf("@@R:");
    qsizetype leftEnd = text.size();
    if (c >= 0)
        leftEnd = c;
    if (r >= 0 && r < leftEnd)
        leftEnd = r;
    QByteArray left = text.left(leftEnd), centre, right;
    if (c >= 0) {
        const qsizetype end = text.indexOf("@@R:", c + 4);
        centre = text.mid(c + 4, end < 0 ? -1 : end - c - 4);
    }
    if (r >= 0) {
        const qsizetype end = text.indexOf("@@C:", r + 4);
        right = text.mid(r + 4, end < 0 ? -1 : end - r - 4);
    }
    if (!text.contains("@@BC:")) {
        left = formatPage(left, iPage);
        centre = formatPage(centre, iPage);
        right = formatPage(right, iPage);
    }
    left = expandTabs(left);
    centre = expandTabs(centre);
    right = expandTabs(right);
    char* d = line.data();
    memcpy(d, left.constData(), std::min<qsizetype>(left.size(), width));
    if (!centre.isEmpty()) {
        if (centre.size() <= width)
            memcpy(d + (width - centre.size()) / 2, centre.constData(), centre.size());
        else
            memcpy(d, centre.constData() + (centre.size() - width) / 2, width);
    }
    if (!right.isEmpty()) {
        if (right.size() <= width)
            memcpy(d + width - right.size(), right.constData(), right.size());
        else
            memcpy(d, right.constData() + right.size() - width, width);
    }
    return line;
}

QString ExpandTabs(const QString& text) {
    if (!text.contains(QLatin1Char('\t')))
        return text;
    QString out;
    qsizetype column = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('\t')) {
            const qsizetype n = 8 - column % 8;
            out.append(QString(n, QLatin1Char(' ')));
            column += n;
        } else {
            out.append(c);
            column = c == QLatin1Char('\n') ? 0 : column + 1;
        }
    }
    return out;
}

QStringList WrapParagraph(const QString& strText, int iWidth, bool bJustify) {
    const int width = std::max(iWidth, 1);
    QStringList lines;
    // Tabs take their columns before wrapping, so that no wrapped line grows past the width.
    QString text = ExpandTabs(strText) + QLatin1Char(' ');
    while (!text.isEmpty()) {
        const QString window = text.left(width + 1);
        const qsizetype lf = window.indexOf(QLatin1Char('\n'));
        if (lf >= 0) {
            QString line = window.left(lf);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            lines.append(line);
            text.remove(0, lf + 1);
            continue;
        }
        const qsizetype blank = window.lastIndexOf(QLatin1Char(' '));
        if (blank < 0) {
            lines.append(text.left(width));
            text.remove(0, width);
            continue;
        }
        QString line = window.left(blank);
        text.remove(0, blank + 1);
        if (bJustify && !text.isEmpty())
            line = justifyLine(line, width);
        lines.append(line);
    }
    return lines;
}

QByteArray BarcodeText(const QByteArray& line) {
    const qsizetype at = line.indexOf("@@BC:");
    if (at < 0 || at >= line.size() - 5)
        return QByteArray();
    QByteArray text = line.mid(at + 5);
    const qsizetype stop = text.indexOf("  ");
    if (stop >= 0)
        text.truncate(stop);
    return text;
}

std::vector<LineRun> DrawingRuns(const QString& line) {
    std::vector<LineRun> runs;
    const qsizetype n = line.size();
    auto hyphens = [&](qsizetype i) {
        qsizetype k = i;
        while (k < n && line.at(k) == QLatin1Char('-'))
            ++k;
        return k - i;
    };
    qsizetype i = 0;
    while (i < n) {
        if (line.at(i) == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        if (const qsizetype h = hyphens(i); h >= kRuleLength) {
            runs.push_back({i, h, true});
            i += h;
            continue;
        }
        // Text up to a wide gap or a rule; its own hyphens and single blanks stay in it.
        qsizetype end = i, k = i;
        while (k < n) {
            if (line.at(k) == QLatin1Char(' ')) {
                qsizetype b = k;
                while (b < n && line.at(b) == QLatin1Char(' '))
                    ++b;
                if (b - k >= kRunGap || b == n)
                    break;
                k = b;
                continue;
            }
            if (line.at(k) == QLatin1Char('-')) {
                const qsizetype h = hyphens(k);
                if (h >= kRuleLength)
                    break;
                k += h;
                end = k;
                continue;
            }
            end = ++k;
        }
        runs.push_back({i, end - i, false});
        i = end;
    }
    return runs;
}

} // namespace pagero
