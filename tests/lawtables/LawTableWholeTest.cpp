// A law table shows every figure whole: the totals written after the columns were fitted, the
// long titles of narrow columns (the hours column of Law 116 and Art. 93^4), on a new month and
// on a saved one viewed again.

#include "LawTablesTestSupport.h"

#include "core/Database.h"
#include "lawtables/Art80Dlg.h"
#include "lawtables/L116Dlg.h"

#include <QHeaderView>
#include <QStyle>
#include <gtest/gtest.h>

using namespace lawtest;

namespace {

// Twenty persons of one scheme: each row's amount has fewer digits than the table's total.
std::vector<Conventie> Twenty(int tipMA, const char* docData, double salariu, double venit) {
    std::vector<Conventie> v;
    for (int i = 1; i <= 20; ++i) {
        char cnp[32];
        std::snprintf(cnp, sizeof cnp, "1000000000%05d", i);
        v.push_back({cnp, "Popescu-Ionescu " + std::to_string(i), "B", tipMA, docData, "2013-10-05",
                     "2013-10-05", salariu, 0, 168, venit, 0});
    }
    return v;
}

// Every text of the grid fits where it is drawn: a cell's text beside the style's margins, a
// title wrapped at its column's width within the header's height.
void ExpectWhole(CXSimGrid& g, const char* when) {
    const int margin = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
    for (int c = 1; c <= g.GetColCount(); ++c) {
        const int width = g.GetColWidth(c);
        if (width == 0)
            continue;
        const QString title = g.GetCellText(0, c);
        const int titleHeight =
            g.fontMetrics()
                .boundingRect(QRect(0, 0, width - 6, 10000), Qt::TextWordWrap, title)
                .height();
        EXPECT_LE(titleHeight + 2, g.horizontalHeader()->height())
            << when << ": " << title.toStdString();
        for (int r = 1; r <= g.GetRowCount(); ++r) {
            if (g.columnSpan(r, c) > 1 || g.GetCellText(r, c).isEmpty())
                continue;
            QFont f = g.font();
            if (const QVariant v = g.model()->index(r, c).data(Qt::FontRole); v.isValid())
                f = v.value<QFont>().resolve(f);
            const int need =
                QFontMetrics(f).horizontalAdvance(g.GetCellText(r, c)) + 2 * margin + 1;
            EXPECT_LE(need, width) << when << ": row " << r << " column " << title.toStdString()
                                   << " \"" << g.GetCellText(r, c).toStdString() << "\"";
        }
    }
}

template <class Page> void ShownWhole(const std::vector<Conventie>& persons) {
    Month m;
    m.Constant("ISR", kAN, kLN, 1000);
    m.Constant("SMB", kAN, kLN, 600);
    m.Constant("SMN", 2013, 10, 2000);
    m.Add(persons);
    theApp().m_constante.Load(theApp().m_db);
    Hosted<Page> t(&m.Open());
    t.page.show();
    m.Worked(); // the totals are written after the columns were fitted to the empty month
    QCoreApplication::processEvents();
    ASSERT_EQ(t.page.PersonCount(), 20);
    ExpectWhole(t.grid(), "new month");

    ASSERT_EQ(testsupport::SaveMonth(m.M()), "");
    const std::unique_ptr<month::Month> saved = m.Load();
    Hosted<Page> loaded(saved.get());
    loaded.page.show();
    QCoreApplication::processEvents();
    ExpectWhole(loaded.grid(), "saved month viewed again");
}

} // namespace

TEST(LawTableWhole, Art80TotalsAreWhole) {
    ShownWhole<CArt80Dlg>(Twenty(13, "2013-10-21", 0, 9000));
}

TEST(LawTableWhole, Law116TotalAndHoursTitleAreWhole) {
    ShownWhole<CL116Dlg>(Twenty(22, "2013-10-21", 1400, 0));
}
