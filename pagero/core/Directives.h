#pragma once
// The line directives of a print document as plain text rules: laying out one line into a
// fixed width ("@@C:", "@@R:", the page number), wrapping a paragraph into lines, and finding
// the barcode of a laid-out line. No file, font or device is involved.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace pagero {

// One line of exactly iWidth characters (Windows-1250 bytes): the left part from column 0,
// the "@@C:" part centred, the "@@R:" part ending in the last column; "%d" shows the page
// number (not in a barcode line) and "%%" one "%". Tabs go on to the next multiple of 8
// columns of their part and other control characters become blanks, so every part keeps the
// grid.
QByteArray LayOutLine(int iWidth, const QByteArray& text, int iPage);

// Tabs of a paragraph turned into blanks up to the next multiple of 8 columns of their line.
QString ExpandTabs(const QString& text);

// The body lines of a paragraph of at most iWidth characters each: cut at the last blank of
// each window, at a line feed (such a line is never justified), or inside a word longer than a
// line. With bJustify every line cut at a blank but the paragraph's last is padded to the
// width by widening the gaps between its words.
QStringList WrapParagraph(const QString& strText, int iWidth, bool bJustify);

// The barcode text of a laid-out line: after "@@BC:" (found below column W - 5) up to the
// first two consecutive blanks or the end of the line. Empty when the line holds no barcode.
QByteArray BarcodeText(const QByteArray& line);

// A laid-out line as it is drawn: runs of text, each at its own column, and rules. Blanks are
// not drawn: a run of text ends before kRunGap blanks. A run of at least kRuleLength hyphens is
// a rule, drawn as a stroke that repeats the hyphen's shape; a PDF otherwise spends about
// twenty bytes on every glyph, and the tables' rule lines would be half of each page.
struct LineRun {
    qsizetype start = 0;
    qsizetype length = 0;
    bool rule = false;
    bool operator==(const LineRun&) const = default;
};
constexpr int kRunGap = 8;
constexpr int kRuleLength = 8;
std::vector<LineRun> DrawingRuns(const QString& line);

} // namespace pagero
