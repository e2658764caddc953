// The pagero drawing, page ranges, printing to PDF and the preview dialog.
#include "PageroTestSupport.h"
#include "ShownTexts.h"
#include "pagero/core/PdfExport.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>

#include <zint.h>

#include <climits>
#include <functional>

namespace {

// Records the pages in the order they are printed.
class RecordingDoc : public TestDoc {
public:
    using MorPrint::ParsePageRange;
    // Pages in the order PrintAPage was entered, whether by a print job or by renderPage. It only
    // grows, so each test clears it before the run it checks.
    std::vector<int> printed;
    // Draws one page onto an image outside any print job. It sets the current-page field that the
    // base drawing reads, then calls the overridden PrintAPage, so rendering a page also appends
    // it to printed.
    void renderPage(QImage& image, int page) {
        QPainter painter(&image);
        m_iPaginaCurenta = page;
        PrintAPage(painter);
    }
    int lineHeight() const { return m_iLineHeight; }
    // Index 1 of the layout margins is the top and index 0 the left. The tests treat these and the
    // line height as hundredths of an inch and multiply them by 6 to get pixels of the 600-dpi
    // page image.
    int topMargin() const { return m_iLayoutMargins[1]; }
    int leftMargin() const { return m_iLayoutMargins[0]; }

protected:
    // Records the page before drawing it, so printed follows the exact order in which the print
    // loops ask for pages.
    void PrintAPage(QPainter& dc) override {
        printed.push_back(m_iPaginaCurenta);
        TestDoc::PrintAPage(dc);
    }
};

// Runs an external tool and returns its standard output. It returns an empty string if the tool
// does not finish within 60 seconds or exits non-zero, so a missing or failing tool shows up as
// empty text to the assertions instead of hanging the test.
QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from pdfinfo's "Pages:" line; mid(6) skips that six-character label, so
// "Pages:          5" gives 5. It returns -1 when no such line is found, which no test accepts as
// a count.
int pdfPages(const QString& pdf) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A document of n pages whose first body line on page p reads "Pagina p din n".
void writePages(MorPrint& doc, int n) {
    // The second argument is the line's kind. Kinds 1 and 2 are written once, before any page
    // break, and only kind 3 carries the per-page body that the page count and text checks rely
    // on.
    doc.QWriteLn(QStringLiteral("RAPORT DE PROBA @@R:Pagina %d"), 1);
    doc.QWriteLn(QStringLiteral("@@C:subsol"), 2);
    for (int p = 1; p <= n; ++p) {
        // A break before every page but the first: n pages take n - 1 breaks, and page p opens
        // with its own "Pagina p din n" line.
        if (p > 1)
            doc.TurnPage();
        doc.QWriteLn(QStringLiteral("Pagina %1 din %2").arg(p).arg(n), 3);
        // Five more rows per page carry Romanian diacritics and a number unique to the page, so
        // the PDF text checks also cover non-ASCII characters.
        for (int i = 0; i < 5; ++i)
            doc.QWriteLn(
                QStringLiteral("  rand %1.%2 | Ştefan Ţăran | %3").arg(p).arg(i).arg(p * 100 + i),
                3);
    }
}

// A white page at 600 dpi, where one hundredth of an inch is 6 pixels; a page 827 hundredths wide
// becomes 4962 pixels. The dots-per-metre values give the image that resolution for the painter
// that draws on it.
QImage pageImage(int widthHundredths, int heightHundredths) {
    QImage image(widthHundredths * 6, heightHundredths * 6, QImage::Format_RGB32);
    image.setDotsPerMeterX(23622); // 600 dpi
    image.setDotsPerMeterY(23622);
    image.fill(Qt::white);
    return image;
}

// Mid-grey threshold: anti-aliased edge pixels darker than 128 count as ink, lighter ones as
// paper.
bool dark(QRgb c) {
    return qGray(c) < 128;
}

// Widths of the alternating dark and light runs of an image row, from the first dark pixel to
// the last, divided by the module width.
std::vector<int> modulesOfRow(const QImage& image, int y, int x0, int x1, double module) {
    // Light pixels before the first dark one and after the last dark one are skipped, so the
    // result starts and ends with a bar. If the range has no dark pixel, x reaches x1, last stays
    // below it and the result is empty.
    std::vector<int> runs;
    int x = x0;
    while (x < x1 && !dark(image.pixel(x, y)))
        ++x;
    int last = x1 - 1;
    while (last > x && !dark(image.pixel(last, y)))
        --last;
    // Each pass consumes one run of equal darkness, so runs alternate dark and light. Each run is
    // rounded to whole modules: with a 6-pixel module, a 13-pixel bar gives lround(2.17) = 2.
    while (x <= last) {
        const bool d = dark(image.pixel(x, y));
        int len = 0;
        while (x <= last && dark(image.pixel(x, y)) == d) {
            ++x;
            ++len;
        }
        runs.push_back(int(std::lround(len / module)));
    }
    return runs;
}

// The module pattern of the Code 128 symbol of a text, from zint's own raster output.
std::vector<int> code128Modules(const char* text) {
    // DATA_MODE encodes the bytes as given, and show_hrt = 0 leaves out the human-readable text.
    // The middle row of the bitmap therefore crosses only bars and spaces.
    zint_symbol* s = ZBarcode_Create();
    s->symbology = BARCODE_CODE128;
    s->input_mode = DATA_MODE;
    s->show_hrt = 0;
    s->scale = 1;
    std::vector<int> runs;
    // The bitmap is read only when both encoding and buffering return less than ZINT_ERROR, so
    // warnings still pass. Otherwise the result stays empty, which the caller asserts against.
    if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(text), int(strlen(text))) <
            ZINT_ERROR &&
        ZBarcode_Buffer(s, 0) < ZINT_ERROR) {
        // Pixels per module: the bitmap width divided by the symbol width in modules.
        const double module = double(s->bitmap_width) / s->width;
        QImage row(s->bitmap_width, 1, QImage::Format_RGB32);
        const int y = s->bitmap_height / 2;
        for (int x = 0; x < s->bitmap_width; ++x) {
            // The bitmap holds 3 bytes per pixel, row after row. Copying the middle row into a
            // one-row image lets the same run measurement be applied to both the reference and the
            // rendered page.
            const unsigned char* px = s->bitmap + 3 * (size_t(y) * s->bitmap_width + x);
            row.setPixel(x, 0, qRgb(px[0], px[1], px[2]));
        }
        runs = modulesOfRow(row, 0, 0, s->bitmap_width, module);
    }
    // Deleted on both paths, after the row has been copied out of the symbol's bitmap.
    ZBarcode_Delete(s);
    return runs;
}

// Finds a dialog widget by object name. A missing one fails the test with the name in the message
// and yields nullptr.
template <class T> T* child(QDialog& dlg, const char* name) {
    T* w = dlg.findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace

TEST_F(PageroTest, PageRangeTexts) {
    // ParsePageRange reports validity separately from the list. Mapping a refusal to {-1} keeps it
    // distinct from a valid list that selects no page.
    auto pages = [](const char* text, int count) {
        QList<int> out;
        if (!RecordingDoc::ParsePageRange(QString::fromUtf8(text), count, &out))
            return std::vector<int>{-1};
        return std::vector<int>(out.begin(), out.end());
    };
    using V = std::vector<int>;
    // "..." continues the step of the numbers before it up to the page count: 1,3,5 with 6 pages
    // stops at 5 because 7 is past the count.
    EXPECT_EQ(pages("1,2,3,...", 4), (V{1, 2, 3, 4}));
    EXPECT_EQ(pages("1,3,5,...", 6), (V{1, 3, 5}));
    EXPECT_EQ(pages("2,4,6,...", 5), (V{2, 4}));
    // The list's own order is kept, not sorted.
    EXPECT_EQ(pages("1,3-5,2", 6), (V{1, 3, 4, 5, 2}));
    // A descending range is walked downwards.
    EXPECT_EQ(pages("5-3", 6), (V{5, 4, 3}));
    EXPECT_EQ(pages("10", 12), (V{10}));
    // Ranges are clipped to the count and single pages past it are dropped: with 5 pages, 2-9
    // gives 2..5, 12 is dropped and 7-1 gives 5..1. Repeats are kept.
    EXPECT_EQ(pages("2-9,12,7-1", 5), (V{2, 3, 4, 5, 5, 4, 3, 2, 1}));
    // A number too large for an int is still a valid list, but it selects no page instead of
    // wrapping into one.
    EXPECT_EQ(pages("99999999999999", 5), V{});
    // Invalid lists.
    for (const char* bad :
         {"0", ",1", "", "1,,2", "1 ,2", "a", "1-", "-2", "1-0", "1-2-3", "01", "1,2,"})
        EXPECT_EQ(pages(bad, 5), V{-1}) << bad;
    // With no pages, even "1" is refused.
    EXPECT_EQ(pages("1", 0), V{-1}); // a document without pages
}

TEST_F(PageroTest, PrintPagesInListOrderToThePdfPrinter) {
    RecordingDoc doc;
    // Init takes the folder, font size, flags and characters per line, in the same order the annex
    // test passes a Composition's fields; it returns 1 on success.
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    writePages(doc, 6);
    ASSERT_EQ(doc.GetPageCount(), 6);
    int asked = 0;
    // Stands in for the file dialog. It must be asked in save mode with a PDF filter, and it
    // returns a path without extension, numbered job1, job2... by the count of questions.
    MorPrint::SetFileNameHook(
        [&](QWidget*, const QString&, const QString& filter, bool save, const QString&) {
            EXPECT_TRUE(save);
            EXPECT_TRUE(filter.contains(QStringLiteral("*.pdf")));
            return path(qPrintable(QStringLiteral("job%1").arg(++asked))); // ".pdf" is added
        });
    // PrintPages returns 1 after printing the list in its own order, as PrintAPage's record shows.
    ASSERT_EQ(doc.PrintPages(QStringLiteral("1,3-5,2")), 1);
    EXPECT_EQ(doc.printed, (std::vector<int>{1, 3, 4, 5, 2}));
    ASSERT_EQ(pdfPages(path("job1.pdf")), 5);
    EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {path("job1.pdf")})
                    .contains(QStringLiteral("Morvel Doc"))); // job name
    // The PDF's pages are the document's pages in that order.
    const QString text =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path("job1.pdf"), QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so the split gives one entry per page. value(i)
    // yields an empty string for a missing entry, so the check fails instead of reading out of
    // range.
    const QStringList pdfPagesText = text.split(QLatin1Char('\f'));
    const int order[] = {1, 3, 4, 5, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(pdfPagesText.value(i).contains(QStringLiteral("Pagina %1 din 6").arg(order[i])))
            << i;

    doc.printed.clear();
    ASSERT_EQ(doc.PrintPages(QStringLiteral("5-3")), 1);
    EXPECT_EQ(doc.printed, (std::vector<int>{5, 4, 3}));
    doc.printed.clear();
    // With 6 pages, 9 and the range 7-12 select nothing, so only page 4 is printed and the third
    // job's file has one page.
    ASSERT_EQ(doc.PrintPages(QStringLiteral("4,9,7-12")), 1); // beyond the count: skipped
    EXPECT_EQ(doc.printed, (std::vector<int>{4}));
    EXPECT_EQ(pdfPages(path("job3.pdf")), 1);
    doc.printed.clear();
    // Refused lists return 0 without asking for a file. "8" is valid but selects nothing, so it
    // returns 1, still without asking; hence the count of questions stays 3.
    EXPECT_EQ(doc.PrintPages(QStringLiteral("0")), 0);
    EXPECT_EQ(doc.PrintPages(QStringLiteral(",1")), 0);
    EXPECT_EQ(doc.PrintPages(QStringLiteral("8")), 1); // nothing to print, no file asked
    EXPECT_TRUE(doc.printed.empty());
    EXPECT_EQ(asked, 3);
    // PrintPage and Print go through the same PDF job, each asking for its own file.
    ASSERT_EQ(doc.PrintPage(2), 1);
    EXPECT_EQ(doc.printed, (std::vector<int>{2}));
    doc.printed.clear();
    ASSERT_EQ(doc.Print(), 1);
    EXPECT_EQ(doc.printed, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // Cancelling the file name prints nothing.
    MorPrint::SetFileNameHook(
        [](QWidget*, const QString&, const QString&, bool, const QString&) { return QString(); });
    doc.printed.clear();
    EXPECT_EQ(doc.Print(), 0);
    EXPECT_TRUE(doc.printed.empty());
}

TEST_F(PageroTest, PdfPrinterAsksForTheFileEveryTimeAndNeverOverwritesUnasked) {
    RecordingDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    writePages(doc, 2);
    // The printer set-up chose the PDF printer with a file of its own.
    const QString chosen = QDir(path("ales")).filePath(QStringLiteral("din-dialog.pdf"));
    QDir().mkpath(path("ales"));
    MorPrint::SetPrinterSetupHook([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(chosen);
        return true;
    });
    ASSERT_TRUE(doc.RunPrinterSetup(nullptr));

    QStringList offered;
    // Returned without extension; the print adds ".pdf", so the file checked is raport.pdf.
    QString answer = path("raport"); // ".pdf" is added
    MorPrint::SetFileNameHook(
        [&](QWidget*, const QString&, const QString&, bool, const QString& suggested) {
            offered << suggested;
            return answer;
        });
    int questions = 0;
    bool replace = false;
    // Asked only before overwriting an existing file. The text must name that file, and the answer
    // decides whether it is replaced.
    MorPrint::SetQuestionHook([&](const QString& text, const QString&) {
        ++questions;
        EXPECT_NE(text.indexOf(path("raport.pdf")), -1);
        return replace;
    });
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // On the first print raport.pdf does not exist yet, so no question is asked.
    ASSERT_EQ(doc.Print(), 1);
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(QFileInfo::exists(chosen)); // the set-up's file is only a suggestion
    const QByteArray first = readFile(path("raport.pdf"));
    ASSERT_FALSE(first.isEmpty());
    // Offered: the document's first line and the date, in the set-up's folder ...
    ASSERT_EQ(offered.size(), 1);
    // The suggestion is built from the document's first header line, with its page number filled
    // in and blanks and markers turned into underscores, followed by today's date in yyyy-MM-dd
    // form.
    EXPECT_TRUE(offered[0] == QDir(path("ales"))
                                  .filePath(QStringLiteral("RAPORT_DE_PROBA_Pagina_1_") + today +
                                            QStringLiteral(".pdf")))
        << offered[0].toStdString();
    // ... then in the folder of the last PDF.
    doc.printed.clear();
    // This time raport.pdf exists and the answer is no. Print returns 0, draws nothing, leaves the
    // file byte for byte as it was, and records no error.
    EXPECT_EQ(doc.Print(), 0); // asked again; the existing file is kept on "No"
    EXPECT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered[1].startsWith(folder() + QLatin1Char('/'))) << offered[1].toStdString();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(doc.printed.empty());
    EXPECT_EQ(readFile(path("raport.pdf")), first);
    EXPECT_TRUE(doc.GetLastError().isEmpty()); // a choice, not a failure
    replace = true;
    // With the answer yes, the one-page job replaces the earlier two-page file, after a second
    // question.
    EXPECT_EQ(doc.PrintPage(2), 1);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(pdfPages(path("raport.pdf")), 1);
}

TEST_F(PageroTest, ThreePagePdfReadsBackAsTheLaidOutLines) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 120, 14, 100), 1);
    // The margins are given in millimetres; other tests read them back in hundredths of an inch.
    doc.SetUserMargins(QMargins(5, 5, 5, 5));
    writePages(doc, 3);
    ASSERT_EQ(doc.GetPageCount(), 3);
    ASSERT_EQ(doc.SaveToPDFFile(path("doc.pdf")), 1);
    ASSERT_EQ(pdfPages(path("doc.pdf")), 3);
    const QString text = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), path("doc.pdf"), QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty());
    const QStringList pages = text.split(QLatin1Char('\f'));
    for (int p = 1; p <= 3; ++p) {
        // Non-blank laid-out lines, in order, each read back whole (blanks inside squeezed).
        QStringList expected, got;
        // doc.page(p) gives the laid-out lines of page p. Blank lines are dropped on both sides
        // and runs of blanks are squeezed, because pdftotext -layout may space columns differently
        // from the layout.
        for (const std::string& line : doc.page(p))
            if (!QString::fromStdString(line).trimmed().isEmpty())
                expected << QString::fromStdString(line).simplified();
        for (const QString& line : pages.value(p - 1).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                got << line.simplified();
        EXPECT_EQ(got, expected) << "page " << p;
    }
}

TEST_F(PageroTest, BarcodeIsDrawnInsideItsLineSlot) {
    const QString payload = QStringLiteral("21^12345678^2024^5^987654");
    const QString below = QString(90, QLatin1Char('X'));
    // Both documents get the same three lines, with a barcode or an empty line in the middle. Any
    // pixel that differs between the two renders is therefore the barcode's.
    auto build = [&](RecordingDoc& doc, bool withBarcode) {
        ASSERT_EQ(doc.Init(folder(), 120, 0, 100), 1);
        doc.SetUserMargins(QMargins(5, 5, 5, 5));
        doc.QWriteLn(QStringLiteral("deasupra ") + QString(80, QLatin1Char('Y')), 3);
        if (withBarcode)
            doc.QWriteBarCode(QStringLiteral(" ") + payload + QStringLiteral(" "), 3);
        else
            doc.QWriteLn(QString(), 3);
        doc.QWriteLn(below, 3);
        ASSERT_EQ(doc.GetPageCount(), 1);
    };
    RecordingDoc with, without;
    build(with, true);
    build(without, false);
    // Both images take the barcode document's page size; b is a copy, so both start as the same
    // white page.
    QImage a = pageImage(with.GetPageWidth(), with.GetPageHeight());
    QImage b = a.copy();
    with.renderPage(a, 1);
    without.renderPage(b, 1);
    // Every pixel the barcode adds lies within line 1's slot, at the left margin.
    const double px = 6.0; // pixels per hundredth of an inch
    const int slotTop = int((with.topMargin() + with.lineHeight()) * px);
    const int slotBottom = int((with.topMargin() + 2 * with.lineHeight()) * px);
    // The bounding box of every pixel that differs between the two renders.
    int minX = a.width(), maxX = -1, minY = a.height(), maxY = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no barcode drawn";
    EXPECT_GE(minY, slotTop);
    EXPECT_LT(maxY, slotBottom);
    // The bars start after the quiet zone of 10 modules.
    EXPECT_NEAR(minX, (with.leftMargin() + 10) * px, 1.0);
    EXPECT_LT(maxX, a.width());
    // Across the slot the bars are the Code 128 symbol of the payload, 0.254 mm a module.
    const std::vector<int> expected = code128Modules(payload.toLatin1().constData());
    ASSERT_FALSE(expected.empty());
    // One row through the middle of the bars, measured with a 6-pixel module, must give the same
    // run pattern as zint's own rendering of the payload.
    EXPECT_EQ(modulesOfRow(a, (minY + maxY) / 2, minX, maxX + 1, px), expected);
    // The barcode line's own text is not printed.
    EXPECT_EQ(with.GetPageLine(1, 1).trimmed(), QStringLiteral("@@BC:") + payload);
}

TEST_F(PageroTest, ARuleOfHyphensIsStrokedOverTheHyphensTheFontDraws) {
    // Line 0: seven hyphens, drawn as text; line 1: forty, drawn as one dashed stroke.
    RecordingDoc doc;
    ASSERT_EQ(doc.Init(folder(), 120, 0, 100), 1);
    doc.SetUserMargins(QMargins(5, 5, 5, 5));
    doc.QWriteLn(QStringLiteral("|") + QString(7, QLatin1Char('-')) + QStringLiteral("|"), 3);
    doc.QWriteLn(QStringLiteral("|") + QString(40, QLatin1Char('-')) + QStringLiteral("|"), 3);
    ASSERT_EQ(doc.GetPageCount(), 1);
    QImage image = pageImage(doc.GetPageWidth(), doc.GetPageHeight());
    doc.renderPage(image, 1);
    const double px = 6.0;
    // The scan starts at the left margin and runs to the image's right edge.
    const int x0 = int(doc.leftMargin() * px), x1 = image.width();
    // The ink of a line's hyphens: the rows they cover (the bars "|" cover every row) and the
    // dashes along the middle one, as (start, end) pixels.
    struct Ink {
        int top = -1, bottom = -1;
        std::vector<std::pair<int, int>> dashes;
    };
    auto inkOf = [&](int line) {
        Ink ink;
        // The pixel rows of the given line's slot.
        const int top = int((doc.topMargin() + line * doc.lineHeight()) * px);
        const int bottom = int((doc.topMargin() + (line + 1) * doc.lineHeight()) * px);
        // Between the bars: from the first white pixel right of the first bar.
        int from = x0;
        while (from < x1 && !dark(image.pixel(from, (top + bottom) / 2 + 1)))
            ++from;
        // For each row, finds any ink in a window beginning 8 pixels past the start; the first and
        // last rows with ink give the hyphens' top and bottom, relative to the slot top.
        for (int y = top; y < bottom; ++y)
            for (int x = from + 8; x < from + 6 * 40; ++x)
                if (dark(image.pixel(x, y))) {
                    if (ink.top < 0)
                        ink.top = y - top;
                    ink.bottom = y - top;
                    break;
                }
        // The row halfway between that top and bottom, where the dashes are measured.
        const int mid = top + (ink.top + ink.bottom) / 2;
        for (int x = from; x < x1; ++x) {
            if (!dark(image.pixel(x, mid)))
                continue;
            int e = x;
            // Extends the run to its last dark pixel and stores it with inclusive ends. Setting x
            // to the end makes the loop's increment step past the run.
            while (e + 1 < x1 && dark(image.pixel(e + 1, mid)))
                ++e;
            ink.dashes.push_back({x, e});
            x = e;
        }
        return ink;
    };
    const Ink text = inkOf(0), rule = inkOf(1);
    ASSERT_GE(text.top, 0) << "no hyphen drawn";
    ASSERT_GE(rule.top, 0) << "no rule drawn";
    // The bars and the hyphens: 1 + 7 + 1 and 1 + 40 + 1 runs along the middle row.
    ASSERT_EQ(text.dashes.size(), 9u);
    ASSERT_EQ(rule.dashes.size(), 42u);
    // The stroked rule must sit in the same vertical band as the font's hyphens, within one pixel.
    EXPECT_NEAR(rule.top, text.top, 1);
    EXPECT_NEAR(rule.bottom, text.bottom, 1);
    // Entry 0 is the left bar, so entries 1 to 7 compare the rule's first seven dashes with the
    // seven drawn hyphens.
    for (size_t i = 1; i <= 7; ++i) {
        EXPECT_NEAR(rule.dashes[i].first, text.dashes[i].first, 1) << "dash " << i;
        EXPECT_NEAR(rule.dashes[i].second, text.dashes[i].second, 1) << "dash " << i;
    }
}

TEST_F(PageroTest, BarcodeInTheSavedPdfDecodesAt300Dpi) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    // With no margin the quiet zone still lies on the page.
    const std::pair<const char*, int> cases[] = {{"21^RO12345678^2024^5^987654", 0},
                                                 {"VORTAPL-1", 5}};
    for (const auto& [payload, margin] : cases) {
        SCOPED_TRACE(payload);
        {
            TestDoc doc;
            ASSERT_EQ(doc.Init(folder(), 120, 14, 125), 1);
            // Only the side margins vary; top and bottom stay at 5 mm.
            doc.SetUserMargins(QMargins(margin, 5, margin, 5));
            doc.QWriteLn(QStringLiteral("Antet@@R:Pagina %d"), 1);
            doc.QWriteBarCode(QString::fromLatin1(payload), 3);
            doc.QWriteLn(QStringLiteral("Text sub cod: ") + QString(100, QLatin1Char('X')), 3);
            const QString pdf = path("cod.pdf");
            ASSERT_EQ(doc.SaveToPDFFile(pdf), 1);
            const QString png = path("cod");
            // Removes a PNG left by the previous case, so the existence check below proves that
            // this render happened.
            QFile::remove(png + QStringLiteral(".png"));
            // Renders at 300 dpi in grey, and -H 600 crops to the top 600 pixels, two inches,
            // which hold the barcode. -singlefile writes the name plus ".png" with no page suffix.
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                               QStringLiteral("-png"), QStringLiteral("-H"), QStringLiteral("600"),
                               QStringLiteral("-singlefile"), pdf, png});
            ASSERT_TRUE(QFile::exists(png + QStringLiteral(".png")));
            // All symbologies are disabled and then Code 128 alone is enabled. --quiet leaves only
            // the "CODE-128:" line with the decoded data.
            const QString decoded =
                runTool(QStringLiteral("zbarimg"),
                        {QStringLiteral("--quiet"), QStringLiteral("-Sdisable"),
                         QStringLiteral("-Scode128.enable"), png + QStringLiteral(".png")});
            EXPECT_EQ(decoded.trimmed(), QStringLiteral("CODE-128:") + QString::fromLatin1(payload))
                << margin;
        }
    }
}

TEST_F(PageroTest, BarcodeGrowsOnlyIntoBlankLinesBelowIt) {
    RecordingDoc doc;
    ASSERT_EQ(doc.Init(folder(), 120, 0, 100), 1);
    doc.SetUserMargins(QMargins(5, 5, 5, 5));
    doc.QWriteBarCode(QStringLiteral("VORTAPL-123"), 3);
    for (int i = 0; i < 6; ++i)
        doc.QWriteLn(QString(), 3);
    doc.QWriteLn(QStringLiteral("@@R:text"), 3); // clear of the column scanned below
    ASSERT_EQ(doc.GetPageCount(), 1);
    QImage image = pageImage(doc.GetPageWidth(), doc.GetPageHeight());
    doc.renderPage(image, 1);
    // The quiet zone ends 10 hundredths past the margin; 2 pixels further lies inside the start
    // pattern's first bar.
    const int x = int((doc.leftMargin() + 10) * 6) + 2; // inside the start pattern's first bar
    int top = -1, bottom = -1;
    // The first and last dark pixel in that column give the bar's vertical extent.
    for (int y = 0; y < image.height(); ++y)
        if (dark(image.pixel(x, y))) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    ASSERT_GE(top, 0);
    const double lh = doc.lineHeight() * 6.0;
    const double y0 = doc.topMargin() * 6.0;
    EXPECT_GE(top, y0);
    // At most 36 hundredths of an inch, which is 216 pixels, yet taller than one line, so the
    // barcode extends into the blank lines.
    EXPECT_LE(bottom - top + 1, 36 * 6); // the barcode height: 36 hundredths of an inch
    EXPECT_GT(bottom - top + 1, lh);     // taller than one line
    EXPECT_LT(bottom, y0 + 7 * lh);      // never down to the text line
}

TEST_F(PageroTest, PreviewNavigationWithOnePage) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    doc.QWriteLn(QStringLiteral("o singura pagina"), 3);
    bool shown = false;
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        shown = true;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Previzualizare Tiparire"));
        // With a single page, all four navigation buttons are disabled.
        for (const char* name : {"btnInceput", "btnPrev", "btnNext", "btnSfarsit"})
            EXPECT_FALSE(child<QPushButton>(dlg, name)->isEnabled()) << name;
        EXPECT_EQ(child<QLabel>(dlg, "lblPage")->text(), QStringLiteral("1 / 1"));
        auto* range = child<QComboBox>(dlg, "cmbRange");
        // Five range choices, with the whole document first and a typed page list last. The list's
        // edit box is hidden until the last choice is made.
        EXPECT_EQ(range->count(), 5);
        EXPECT_EQ(range->itemText(0), QStringLiteral("Documentul"));
        EXPECT_EQ(range->itemText(4), QStringLiteral("Paginile ..."));
        EXPECT_EQ(range->currentIndex(), 0);
        EXPECT_FALSE(child<QLineEdit>(dlg, "editPages")->isVisibleTo(&dlg));
        range->setCurrentIndex(4);
        EXPECT_TRUE(child<QLineEdit>(dlg, "editPages")->isVisibleTo(&dlg));
        // The save and load buttons stay hidden in this dialog.
        EXPECT_FALSE(child<QPushButton>(dlg, "btnSalvez")->isVisibleTo(&dlg));
        EXPECT_FALSE(child<QPushButton>(dlg, "btnIncarc")->isVisibleTo(&dlg));
        return 0;
    });
    EXPECT_EQ(doc.Preview(1), 0);
    EXPECT_TRUE(shown);
}

TEST_F(PageroTest, PreviewNavigationWithSeveralPages) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    writePages(doc, 4);
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        auto* first = child<QPushButton>(dlg, "btnInceput");
        auto* prev = child<QPushButton>(dlg, "btnPrev");
        auto* next = child<QPushButton>(dlg, "btnNext");
        auto* last = child<QPushButton>(dlg, "btnSfarsit");
        auto* label = child<QLabel>(dlg, "lblPage");
        // The four buttons' enabled flags as 0 or 1, then the page label, so one string shows the
        // whole navigation state.
        auto state = [&] {
            return std::to_string(first->isEnabled()) + std::to_string(prev->isEnabled()) +
                   std::to_string(next->isEnabled()) + std::to_string(last->isEnabled()) + " " +
                   label->text().toStdString();
        };
        // On the first page, first and previous are disabled; on the last page, next and last are.
        EXPECT_EQ(state(), "0011 1 / 4");
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(state(), "1111 2 / 4");
        QTest::mouseClick(last, Qt::LeftButton);
        EXPECT_EQ(state(), "1100 4 / 4");
        QTest::mouseClick(prev, Qt::LeftButton);
        EXPECT_EQ(state(), "1111 3 / 4");
        QTest::mouseClick(first, Qt::LeftButton);
        EXPECT_EQ(state(), "0011 1 / 4");
        // Keyboard paging on the page view.
        QWidget* view = dlg.findChild<QScrollArea*>(QStringLiteral("scrollPage"))->viewport();
        QTest::keyClick(view, Qt::Key_PageDown);
        EXPECT_EQ(label->text(), QStringLiteral("2 / 4"));
        QTest::keyClick(view, Qt::Key_End);
        EXPECT_EQ(label->text(), QStringLiteral("4 / 4"));
        QTest::keyClick(view, Qt::Key_PageDown);
        EXPECT_EQ(label->text(), QStringLiteral("4 / 4"));
        QTest::keyClick(view, Qt::Key_PageUp);
        EXPECT_EQ(label->text(), QStringLiteral("3 / 4"));
        QTest::keyClick(view, Qt::Key_Home);
        EXPECT_EQ(label->text(), QStringLiteral("1 / 4"));
        // Zoom: fit width fills the view's width, fit page shows the whole page.
        dlg.resize(900, 700);
        dlg.show();
        QApplication::processEvents();
        auto* zoom = child<QComboBox>(dlg, "cmbZoom");
        QWidget* page = dlg.findChild<QWidget*>(QStringLiteral("pageView"));
        auto* scroll = dlg.findChild<QScrollArea*>(QStringLiteral("scrollPage"));
        // Zoom choice 0 fits the width, to within 40 pixels of the viewport; choice 1 fits the
        // whole page inside it.
        zoom->setCurrentIndex(0);
        EXPECT_LE(page->width(), scroll->viewport()->width());
        EXPECT_GT(page->width(), scroll->viewport()->width() - 40);
        zoom->setCurrentIndex(1);
        EXPECT_LE(page->height(), scroll->viewport()->height());
        EXPECT_LE(page->width(), scroll->viewport()->width());
        const int fitPageWidth = page->width();
        // 200% must give a wider page than fitting the whole page.
        zoom->setCurrentText(QStringLiteral("200%"));
        EXPECT_GT(page->width(), fitPageWidth);
        return 0;
    });
    EXPECT_EQ(doc.Preview(1), 0);
}

TEST_F(PageroTest, PreviewPrintsTheChosenRangeAndReportsWhat) {
    RecordingDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    writePages(doc, 5);
    // Numbers each requested file, so every print in this test writes a new PDF.
    int files = 0;
    MorPrint::SetFileNameHook([&](QWidget*, const QString&, const QString&, bool, const QString&) {
        return path(qPrintable(QStringLiteral("preview%1.pdf").arg(++files)));
    });
    // Installs a dialog hook that runs the given clicks and returns 0, clears the page record, and
    // returns Preview's own result.
    auto run = [&](std::function<void(QDialog&)> script) {
        MorPrint::SetDialogHook([&](QDialog& dlg) {
            script(dlg);
            return 0;
        });
        doc.printed.clear();
        return doc.Preview(1);
    };
    // Printing the whole document makes Preview return 2.
    EXPECT_EQ(run([](QDialog& dlg) {
                  QTest::mouseClick(child<QPushButton>(dlg, "btnTipareste"), Qt::LeftButton);
              }),
              2);
    EXPECT_EQ(doc.printed, (std::vector<int>{1, 2, 3, 4, 5}));
    // Moves to page 2, then chooses range 1, which prints only the page on view; Preview returns
    // 1.
    EXPECT_EQ(run([](QDialog& dlg) {
                  QTest::mouseClick(child<QPushButton>(dlg, "btnNext"), Qt::LeftButton);
                  child<QComboBox>(dlg, "cmbRange")->setCurrentIndex(1);
                  QTest::mouseClick(child<QPushButton>(dlg, "btnTipareste"), Qt::LeftButton);
              }),
              1);
    EXPECT_EQ(doc.printed, (std::vector<int>{2}));
    // Two prints in one preview: choice 2 gives the even pages and choice 3 the odd ones. printed
    // collects both, while the result follows the last request.
    EXPECT_EQ(run([](QDialog& dlg) {
                  child<QComboBox>(dlg, "cmbRange")->setCurrentIndex(2);
                  QTest::mouseClick(child<QPushButton>(dlg, "btnTipareste"), Qt::LeftButton);
                  child<QComboBox>(dlg, "cmbRange")->setCurrentIndex(3);
                  QTest::mouseClick(child<QPushButton>(dlg, "btnTipareste"), Qt::LeftButton);
              }),
              1);
    EXPECT_EQ(doc.printed, (std::vector<int>{2, 4, 1, 3, 5}));
    EXPECT_EQ(run([](QDialog& dlg) {
                  child<QComboBox>(dlg, "cmbRange")->setCurrentIndex(4);
                  QTest::keyClicks(child<QLineEdit>(dlg, "editPages"), QStringLiteral("5-4,1"));
                  QTest::mouseClick(child<QPushButton>(dlg, "btnTipareste"), Qt::LeftButton);
                  // The last request decides: the whole document.
                  child<QComboBox>(dlg, "cmbRange")->setCurrentIndex(0);
                  QTest::mouseClick(child<QPushButton>(dlg, "btnTipareste"), Qt::LeftButton);
              }),
              2);
    // The typed list 5-4,1 prints first, then the whole document, so the result is 2.
    EXPECT_EQ(doc.printed, (std::vector<int>{5, 4, 1, 1, 2, 3, 4, 5}));
    // An invalid list prints nothing and changes nothing.
    EXPECT_EQ(run([](QDialog& dlg) {
                  child<QComboBox>(dlg, "cmbRange")->setCurrentIndex(4);
                  QTest::keyClicks(child<QLineEdit>(dlg, "editPages"), QStringLiteral(",1"));
                  QTest::mouseClick(child<QPushButton>(dlg, "btnTipareste"), Qt::LeftButton);
              }),
              0);
    EXPECT_TRUE(doc.printed.empty());
    // ... and says why.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0],
              "Previzualizare: Tiparirea nu a reusit.\nLista de pagini \",1\" nu este valida.");
    m_messages.clear();

    // "Salveaza PDF" writes the whole document.
    run([](QDialog& dlg) {
        QTest::mouseClick(child<QPushButton>(dlg, "btnSalveazaPdf"), Qt::LeftButton);
    });
    EXPECT_EQ(pdfPages(path(qPrintable(QStringLiteral("preview%1.pdf").arg(files)))), 5);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PageroTest, PreviewRefusesMarginsThatAreTooLarge) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    doc.SetUserMargins(QMargins(5, 5, 5, 5));
    writePages(doc, 3);
    QMargins typed;
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        // The same hook serves the preview and the margins dialog; they are told apart by object
        // name.
        if (dlg.objectName() == QStringLiteral("marginsDialog")) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Margini"));
            // Opened with the current margins, back in millimetres.
            EXPECT_EQ(child<QLineEdit>(dlg, "editStanga")->text(), QStringLiteral("5"));
            EXPECT_EQ(child<QLineEdit>(dlg, "editJos")->text(), QStringLiteral("5"));
            for (auto [name, value] :
                 {std::pair{"editStanga", typed.left()}, std::pair{"editSus", typed.top()},
                  std::pair{"editDreapta", typed.right()}, std::pair{"editJos", typed.bottom()}}) {
                auto* e = child<QLineEdit>(dlg, name);
                e->clear();
                // The validator refuses the trailing letter, so each field keeps only the number.
                QTest::keyClicks(e, QString::number(value) +
                                        QStringLiteral("x")); // letters are refused
            }
            return int(QDialog::Accepted);
        }
        // In the preview: go to page 2, then open the margins dialog, which reenters this hook.
        QTest::mouseClick(child<QPushButton>(dlg, "btnNext"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dlg, "btnMargini"), Qt::LeftButton);
        return 0;
    });
    // A4 portrait: 1169 hundredths high; 150 + 150 mm = 1181 leave less than five lines.
    typed = QMargins(5, 150, 5, 150);
    doc.Preview(1);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Margini: Margini prea mari!");
    // The refused margins leave the old ones in place: 5 mm is 19.7 hundredths, kept as 19.
    EXPECT_EQ(doc.GetUserMargins(), QMargins(19, 19, 19, 19));
    // Too wide, too.
    typed = QMargins(100, 5, 100, 5);
    doc.Preview(1);
    EXPECT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(doc.GetUserMargins(), QMargins(19, 19, 19, 19));
    // Acceptable margins are taken and the document is paged again.
    typed = QMargins(20, 30, 10, 40);
    doc.Preview(1);
    EXPECT_EQ(m_messages.size(), 2u);
    // The expected values are the millimetres in hundredths of an inch, truncated: 20 mm is 78.7,
    // kept as 78, and 40 mm is 157.5, kept as 157.
    EXPECT_EQ(doc.GetUserMargins(), QMargins(78, 118, 39, 157));
    // Taking the new margins pages the document again, so no paging is left pending.
    EXPECT_FALSE(doc.needsPaging());
    // Conv pads the one-character text to a width of four.
    EXPECT_EQ(TestDoc::Conv(4, "x", 1), QByteArray("x   "));
}

TEST_F(PageroTest, NegativeAndHugeMarginsAreRefusedWithoutOverflow) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    ASSERT_EQ(doc.SetUserMargins(QMargins(5, 5, 5, 5)), 1);
    writePages(doc, 3);
    const int pages = doc.GetPageCount();
    struct Case {
        QMargins mm;
        const char* message;
    };
    const Case cases[] = {
        {QMargins(-1, 5, 5, 5), "Margini: Marginile nu pot fi negative!"},
        {QMargins(5, INT_MIN, 5, INT_MIN), "Margini: Marginile nu pot fi negative!"},
        {QMargins(INT_MAX, 5, INT_MAX, 5),
         "Margini: Margini prea mari!"}, // the sum overflows an int
        {QMargins(5, INT_MAX, 5, 1), "Margini: Margini prea mari!"},
        {QMargins(5, 5, 300, 5), "Margini: Margini prea mari!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m_messages.clear();
        // The checked setter reports the reason as a message and returns 0. The plain setter
        // returns 0 silently and keeps the reason in GetLastError. Neither changes the margins or
        // the page count.
        EXPECT_EQ(doc.SetMarginsChecked(c.mm), 0);
        EXPECT_EQ(m_messages, std::vector<std::string>{c.message});
        // The library's own setter refuses them too, silently, with the reason kept.
        EXPECT_EQ(doc.SetUserMargins(c.mm), 0);
        EXPECT_NE(doc.GetLastError().indexOf(QStringLiteral("Margini incorecte")), -1);
        EXPECT_EQ(doc.GetUserMargins(), QMargins(19, 19, 19, 19));
        EXPECT_EQ(doc.GetPageCount(), pages);
    }
}

TEST_F(PageroTest, PageKeysTurnPagesWhateverHasTheFocus) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    writePages(doc, 4);
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        auto* label = child<QLabel>(dlg, "lblPage");
        auto* range = child<QComboBox>(dlg, "cmbRange");
        auto* zoom = child<QComboBox>(dlg, "cmbZoom");
        auto* edit = child<QLineEdit>(dlg, "editPages");
        // The page-list choice shows the edit box, so it can be tested too.
        range->setCurrentIndex(4); // shows the page list's edit box
        const int zoomIndex = zoom->currentIndex();
        // Page keys must turn pages from each of these widgets, even though combo boxes and edits
        // normally use those keys themselves.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 range, zoom, edit, child<QPushButton>(dlg, "btnTipareste")}) {
            SCOPED_TRACE(w->objectName().toStdString());
            QTest::keyClick(w, Qt::Key_PageDown);
            EXPECT_EQ(label->text(), QStringLiteral("2 / 4"));
            QTest::keyClick(w, Qt::Key_PageDown);
            EXPECT_EQ(label->text(), QStringLiteral("3 / 4"));
            QTest::keyClick(w, Qt::Key_PageUp);
            QTest::keyClick(w, Qt::Key_PageUp);
            EXPECT_EQ(label->text(), QStringLiteral("1 / 4"));
        }
        // The combo boxes kept their choice.
        EXPECT_EQ(range->currentIndex(), 4);
        EXPECT_EQ(zoom->currentIndex(), zoomIndex);
        // In the edit box Home and End move the cursor, not the page.
        QTest::keyClicks(edit, QStringLiteral("1-3"));
        QTest::keyClick(edit, Qt::Key_Home);
        EXPECT_EQ(edit->cursorPosition(), 0);
        QTest::keyClick(edit, Qt::Key_End);
        EXPECT_EQ(edit->cursorPosition(), 3);
        EXPECT_EQ(label->text(), QStringLiteral("1 / 4"));
        return 0;
    });
    doc.Preview(1);
}

TEST_F(PageroTest, PreviewPrinterSetupRepagesOrReportsAnError) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    writePages(doc, 3);
    // The lines per page in portrait, for comparison after the switch to landscape.
    const int portraitLines = doc.GetLinesOnPage();
    MorPrint::SetPrinterSetupHook([](QPrinter& printer, QWidget*) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    QString labelAfter;
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        // Moves to the last page and then runs the printer set-up. The label read afterwards shows
        // the page the preview returns to.
        QTest::mouseClick(child<QPushButton>(dlg, "btnSfarsit"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dlg, "btnImprimanta"), Qt::LeftButton);
        labelAfter = child<QLabel>(dlg, "lblPage")->text();
        return 0;
    });
    doc.Preview(1);
    EXPECT_EQ(doc.GetFlags() & 1, 1); // the chosen orientation is the document's
    // A4 across is 297 mm, which is 1169 hundredths of an inch.
    EXPECT_EQ(doc.GetPageWidth(), 1169);
    EXPECT_LT(doc.GetLinesOnPage(), portraitLines);
    EXPECT_TRUE(labelAfter.startsWith(QStringLiteral("1 / ")));
    EXPECT_TRUE(m_messages.empty());

    // A printer that cannot be used: the message, and the previous printer stays.
    MorPrint::SetPrinterSetupHook([](QPrinter& printer, QWidget*) {
        // A 20 mm page with 10 mm margins on every side leaves no printable area. The set-up is
        // refused with a message, and the landscape A4 width and the 3 pages stay.
        printer.setPageLayout(QPageLayout(QPageSize(QSizeF(20, 20), QPageSize::Millimeter),
                                          QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Millimeter, QMarginsF(10, 10, 10, 10)));
        return true;
    });
    doc.Preview(1);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Previzualizare: Eroare la initializarea imprimantei!\n"
                             "Va rugam sa verificati imprimanta default si sa reincercati.");
    EXPECT_EQ(doc.GetPageWidth(), 1169);
    EXPECT_EQ(doc.GetPageCount(), 3);
    // Cancel changes nothing.
    MorPrint::SetPrinterSetupHook([](QPrinter& printer, QWidget*) {
        printer.setPageOrientation(QPageLayout::Portrait);
        return false;
    });
    doc.Preview(1);
    EXPECT_EQ(doc.GetPageWidth(), 1169);
}

TEST_F(PageroTest, PreviewSavesAndLoadsDocuments) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    writePages(doc, 2);
    QString next;
    MorPrint::SetFileNameHook(
        [&](QWidget*, const QString&, const QString&, bool, const QString&) { return next; });
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        // The name dialog gets padding around the name, and the document list shows it trimmed.
        if (dlg.objectName() == QStringLiteral("documentNameDialog")) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Morvel Print Preview"));
            QTest::keyClicks(child<QLineEdit>(dlg, "editNume"), QStringLiteral("  Raport  "));
            return int(QDialog::Accepted);
        }
        // Saves the same document under three names with different extensions.
        for (const char* file : {"a.txt", "b.mpd", "c.ipd"}) {
            next = path(file);
            child<QPushButton>(dlg, "btnSalvez")->click();
        }
        next = path("b.mpd");
        // Loading a saved document shows the document list.
        child<QPushButton>(dlg, "btnIncarc")->click();
        EXPECT_TRUE(child<QComboBox>(dlg, "cmbDocs")->isVisibleTo(&dlg));
        EXPECT_EQ(child<QComboBox>(dlg, "cmbDocs")->itemText(0), QStringLiteral("Raport"));
        // A file that is not a document is refused with one message, and the preview keeps its two
        // pages.
        next = path("a.txt"); // not a document
        child<QPushButton>(dlg, "btnIncarc")->click();
        EXPECT_EQ(child<QLabel>(dlg, "lblPage")->text(), QStringLiteral("1 / 2"));
        return 0;
    });
    doc.Preview(1);
    EXPECT_TRUE(QFile::exists(path("a.txt")));
    // The file saved under the .ipd name must start with a valid header.
    EXPECT_TRUE(MorPrint::ValidIPDHead(path("c.ipd")));
    ASSERT_EQ(m_messages.size(), 1u);
    // The known message, and below it the reason with the file's name.
    EXPECT_EQ(m_messages[0].rfind("Previzualizare: Fisierul nu este intr-un format cunoscut!\n", 0),
              0u);
    EXPECT_NE(m_messages[0].find(path("a.txt").toStdString()), std::string::npos);
}

TEST_F(PageroTest, PreviewReportsFailedSavesAndPrints) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    writePages(doc, 2);
    const QString missing = path("nu/exista");
    QString next;
    MorPrint::SetFileNameHook(
        [&](QWidget*, const QString&, const QString&, bool, const QString&) { return next; });
    struct Case {
        const char* button;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"btnSalvez", "doc.ipd", "Documentul nu a fost salvat."},
        {"btnSalvez", "doc.txt", "Documentul nu a fost salvat."},
        {"btnSalveazaPdf", "doc.pdf", "Fisierul PDF nu poate fi scris:"},
        {"btnTipareste", "doc.pdf", "Tiparirea nu a reusit."}, // the PDF printer writes a file
    };
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            m_messages.clear();
            // Every write goes into a folder that does not exist, so each button's save or print
            // must fail.
            next = missing + QLatin1Char('/') + QLatin1String(c.file);
            child<QPushButton>(dlg, c.button)->click();
            EXPECT_EQ(m_messages.size(), 1u);
            if (m_messages.empty())
                continue;
            EXPECT_EQ(m_messages[0].rfind(std::string("Previzualizare: ") + c.message, 0), 0u)
                << m_messages[0];
            // Each message must name the file that could not be written.
            EXPECT_NE(m_messages[0].find(next.toStdString()), std::string::npos) << m_messages[0];
        }
        // A cancelled file name is no failure.
        m_messages.clear();
        // An empty name means cancel: no print and no message.
        next.clear();
        child<QPushButton>(dlg, "btnTipareste")->click();
        EXPECT_TRUE(m_messages.empty());
        return 0;
    });
    EXPECT_EQ(doc.Preview(1), 0);
    // None of the failed writes may create the folder.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(PageroTest, PreviewOfADocumentWithoutPagesSaysSo) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 40), 1);
    // Writing as many kind-1 lines as a page holds leaves no room for the body line, so the
    // document has no pages.
    const int L = doc.GetLinesOnPage();
    for (int i = 0; i < L; ++i)
        doc.QWriteLn(QStringLiteral("antet %1").arg(i), 1);
    doc.QWriteLn(QStringLiteral("corp"), 3);
    ASSERT_EQ(doc.GetPageCount(), 0);
    bool shown = false;
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        shown = true;
        EXPECT_EQ(child<QLabel>(dlg, "lblPage")->text(), QStringLiteral("Fara pagini"));
        for (const char* name :
             {"btnTipareste", "btnSalveazaPdf", "btnInceput", "btnPrev", "btnNext", "btnSfarsit"})
            EXPECT_FALSE(child<QPushButton>(dlg, name)->isEnabled()) << name;
        EXPECT_FALSE(child<QComboBox>(dlg, "cmbRange")->isEnabled());
        // The page view draws the notice instead of a page.
        QWidget* view = dlg.findChild<QWidget*>(QStringLiteral("pageView"));
        // Rendering the view runs its paint code for an empty document; the image itself is not
        // checked.
        QImage shot(view->size(), QImage::Format_RGB32);
        view->render(&shot);
        return 0;
    });
    EXPECT_EQ(doc.Preview(1), 0);
    EXPECT_TRUE(shown) << "the preview never opened";
    // Print refuses with a reason saying that the document has no pages.
    EXPECT_EQ(doc.Print(), 0);
    EXPECT_NE(doc.GetLastError().indexOf(QStringLiteral("nu are pagini")), -1);
}

// Draws the preview of a real document; with PAGERO_SCREENSHOT set the dialog is shown and
// saved there as PNG (run under a virtual display to look at it).
TEST_F(PageroTest, PreviewShowsThePageItsLinesAndTheBarcode) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 12, 14, 125), 1);
    doc.SetUserMargins(QMargins(5, 5, 5, 5));
    // The barcode and its caption take kind 1, like the header lines of the other tests.
    doc.QWriteBarCode(QStringLiteral("21^RO12345678^2024^5^987654"), 1);
    doc.QWriteLn(QStringLiteral(" @@R: VORTAPL: 987654"), 1);
    doc.QWriteLn(QStringLiteral("Pagina: %d @@C: EXTRAS DIN STATUL DE PLATA @@R: Data: 05-06-2024"),
                 2);
    doc.QWriteLn(QString(), 3);
    doc.QWriteLn(QStringLiteral("Judetul: Cluj"), 3);
    doc.QWriteLn(QStringLiteral("Cod Fiscal: RO12345678 @@C:EXTRAS DIN STATUL DE PLATA"), 3);
    doc.QWriteLn(QStringLiteral("Angajator: SC Ţesătoria Bârsei SRL @@C: Luna 5 Anul 2024"), 3);
    doc.QWriteLn(QStringLiteral(" ") + QString(123, QLatin1Char('-')), 3);
    doc.QWriteLn(
        QStringLiteral("@@TAB:| Nr.|  Cod Numeric  |    Numele si prenumele       | Venit brut |"),
        3);
    doc.QWriteLn(QStringLiteral(" ") + QString(123, QLatin1Char('-')), 3);
    // 120 rows produce exactly two pages at this font size and width.
    for (int i = 1; i <= 120; ++i)
        doc.QWriteLn(QStringLiteral("|%1| 1800101%2 | %3 |%4 |")
                         .arg(i, 4)
                         .arg(123400 + i)
                         .arg(QStringLiteral("Popescu Ştefan Ionuţ %1").arg(i).leftJustified(28))
                         .arg(2500 + i * 7, 11),
                     3);
    ASSERT_EQ(doc.GetPageCount(), 2);
    QImage shot;
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        dlg.resize(1000, 900);
        dlg.show();
        // The wait lets the dialog lay itself out and paint before it is grabbed.
        QTest::qWait(200);
        shot = dlg.grab().toImage();
        return 0;
    });
    doc.Preview(1);
    ASSERT_FALSE(shot.isNull());
    const QByteArray target = qgetenv("PAGERO_SCREENSHOT");
    if (!target.isEmpty())
        shot.save(QString::fromLocal8Bit(target));
    // The page is drawn: white paper with dark text on it.
    int white = 0, black = 0;
    // Samples every third pixel below the top 100 rows and counts near-white and dark pixels.
    for (int y = 100; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3) {
            const int g = qGray(shot.pixel(x, y));
            white += g > 250;
            black += g < 60;
        }
    EXPECT_GT(white, 1000);
    EXPECT_GT(black, 100);
}

namespace {

// An annex as the program composes one: barcode and header block, the page footer, a running
// table header, a page break and enough rows for several pages.
pagero::Composition annexComposition() {
    pagero::Composition c;
    c.fontSize = 12;
    c.flags = 14;
    c.charsPerLine = 125;
    c.marginsMm = QMargins(5, 5, 5, 5);
    // Each entry holds the text, the kind and whether the text is a barcode payload.
    c.lines.push_back({QStringLiteral("21^RO12345678^2024^5^987654"), 1, true});
    c.lines.push_back({QStringLiteral(" @@R: VORTAPL: 987654"), 1, false});
    c.lines.push_back(
        {QStringLiteral("Pagina: %d @@C: VORTAPL: 987654 @@R: Data: 05-06-2024"), 2, false});
    c.lines.push_back({QStringLiteral("Angajator: SC Ţesătoria Bârsei SRL @@C:ANEXA 1"), 3, false});
    c.lines.push_back({QStringLiteral("@@TAB:| Nr.|  Cod Numeric  |    Numele si prenumele       |"
                                      " Suma |"),
                       3, false});
    for (int i = 1; i <= 150; ++i) {
        // The @@FF line before row 40 forces a page break.
        if (i == 40)
            c.lines.push_back({QStringLiteral("@@FF"), 3, false});
        // .arg(i, -9) left-justifies the number in nine columns, and .arg(..., 6) right-justifies
        // the amount in six.
        c.lines.push_back({QStringLiteral("|%1| 1800101%2 | Popescu Ştefan Ionuţ %3 |%4 |")
                               .arg(i, 4)
                               .arg(123400 + i)
                               .arg(i, -9)
                               .arg(2500 + i * 7, 6),
                           3, false});
    }
    return c;
}

} // namespace

TEST_F(PageroTest, PdfWrittenWithoutAPrinterHasThePagesAndTextOfThePreviewsSavedPdf) {
    const pagero::Composition annex = annexComposition();
    QString error;
    // Writes the composition straight to a PDF, with no print document or printer; on failure the
    // reason is put in error.
    ASSERT_TRUE(pagero::WritePdf(annex, path("fara-imprimanta.pdf"), &error))
        << error.toStdString();

    // The preview of the same document where no printer is installed, and its "Salveaza PDF".
    MorPrint::SetDefaultPrinterFactory([] { return MorPrint::MakePdfPrinter(); });
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), annex.fontSize, annex.flags, annex.charsPerLine), 1);
    // Compose replays the same lines into the preview's document.
    ASSERT_TRUE(pagero::Compose(doc, annex));
    MorPrint::SetFileNameHook([&](QWidget*, const QString&, const QString&, bool, const QString&) {
        return path("din-previzualizare.pdf");
    });
    MorPrint::SetDialogHook([](QDialog& dlg) {
        QTest::mouseClick(child<QPushButton>(dlg, "btnSalveazaPdf"), Qt::LeftButton);
        return 0;
    });
    doc.Preview(1);

    const int pages = pdfPages(path("fara-imprimanta.pdf"));
    // The directly written PDF must have at least 3 pages, the same number the preview paged and
    // its saved PDF contains.
    EXPECT_GE(pages, 3);
    EXPECT_EQ(pages, doc.GetPageCount());
    EXPECT_EQ(pdfPages(path("din-previzualizare.pdf")), pages);
    auto text = [](const QString& pdf) {
        return runTool(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    };
    const QString written = text(path("fara-imprimanta.pdf"));
    EXPECT_TRUE(written.contains(QStringLiteral("Popescu Ştefan Ionuţ 150")))
        << written.toStdString();
    // The layout text of both PDFs must match exactly.
    EXPECT_EQ(written, text(path("din-previzualizare.pdf")));
    // Private from the start: only its owner reads it.
    EXPECT_EQ(QFile(path("fara-imprimanta.pdf")).permissions() & 0x0777,
              QFile::ReadUser | QFile::WriteUser);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PageroTest, PrinterSetupChoosesOnlyThePrinterThePaperAndTheOrientation) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    writePages(doc, 3);
    // nullptr makes printer set-up open the library's own dialog.
    MorPrint::SetPrinterSetupHook(nullptr); // the library's own dialog
    QStringList texts, opened;
    int answer = QDialog::Accepted;
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        // Both the preview and the set-up dialog come through this hook; the preview opens the
        // set-up and returns.
        if (dlg.objectName() == QLatin1String("previewDialog")) {
            QTest::mouseClick(child<QPushButton>(dlg, "btnImprimanta"), Qt::LeftButton);
            return 0;
        }
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Imprimanta"));
        dlg.show();
        texts = ShownTexts(dlg);
        auto* paper = child<QComboBox>(dlg, "cmbHartie");
        auto* landscape = child<QRadioButton>(dlg, "radPeisaj");
        // Opened on the printer in use: no system printer here, the PDF file on A4 upright.
        auto* printers = child<QComboBox>(dlg, "cmbImprimanta");
        // With no system printer, the current entry has no data and is the PDF file choice.
        EXPECT_EQ(printers->currentData().toString(), QString());
        EXPECT_EQ(printers->currentText(), QStringLiteral("Fisier PDF (fara imprimanta)"));
        // Records the paper and orientation each opening starts with.
        opened.push_back(paper->currentText() + (landscape->isChecked() ? " peisaj" : " portret"));
        // Accepting picks A5 across; rejecting picks A3 upright, which must not take effect.
        paper->setCurrentIndex(paper->findText(QString::fromLatin1(answer ? "A5" : "A3")));
        (answer ? landscape : child<QRadioButton>(dlg, "radPortret"))->setChecked(true);
        return answer;
    });
    doc.Preview(1);
    // Printer, paper and orientation, OK and Anuleaza: nothing that prints or names a file.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"A3", "A4", "A5", "Anuleaza", "B5",
                                  "Fisier PDF (fara imprimanta)", "Hartie:", "Imprimanta",
                                  "Imprimanta:", "OK", "Orientare:", "Peisaj", "Portret"}));
    // A5 across: 210 x 148 mm.
    EXPECT_EQ(doc.GetFlags() & 1, 1);
    // A5 across is 210 x 148 mm: 210 / 25.4 * 100 = 826.8, kept as 826, and 148 mm gives 582.
    EXPECT_EQ(doc.GetPageWidth(), 826);
    EXPECT_EQ(doc.GetPageHeight(), 582);
    EXPECT_EQ(doc.GetPrinter()->outputFormat(), QPrinter::PdfFormat);
    // Anuleaza changes nothing; the dialog opened on what was chosen.
    answer = QDialog::Rejected;
    doc.Preview(1);
    // The second opening starts on A5 across, the choice the first one accepted.
    EXPECT_EQ(opened, (QStringList{"A4 portret", "A5 peisaj"}));
    EXPECT_EQ(doc.GetPageWidth(), 826);
    EXPECT_EQ(doc.GetPageHeight(), 582);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PageroTest, PreviewClosesWithItsCloseButton) {
    TestDoc doc;
    ASSERT_EQ(doc.Init(folder(), 100, 14, 80), 1);
    writePages(doc, 2);
    bool closed = false;
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        dlg.show();
        QTest::mouseClick(child<QPushButton>(dlg, "btnInchide"), Qt::LeftButton);
        // Closed means hidden with a rejected result; that result is what the hook hands back, and
        // Preview returns 0.
        closed = !dlg.isVisible() && dlg.result() == QDialog::Rejected;
        return dlg.result();
    });
    EXPECT_EQ(doc.Preview(1), 0);
    EXPECT_TRUE(closed);
}
