// What the cells take from the user: a text is judged whole when it is committed, by every way
// an edit ends, typed or pasted; what a cell cannot hold as typed is refused with one message
// and the cell keeps its text. The rule itself (NumarTastat.h) is what other fields use too.

#include "GridTestSupport.h"
#include "gui/MessageBox.h"
#include "widgets/NumarTastat.h"

#include <QClipboard>
#include <QLineEdit>

namespace {

// After the shared fill, cell (2, 2) is set to "55", so a refused text shows up as that cell still
// reading "55". The recorder member catches message boxes instead of showing them.
class GridTyped : public ShownGrid {
protected:
    void SetUp() override {
        ShownGrid::SetUp();
        fill(grid, 4, 4);
        grid.SetCellText(2, 2, "55");
    }
    // Starts an edit of (2, 2) under the mask and types the text into it.
    void type(const char* mask, const QString& text) {
        // The mask is set before the cell becomes current, so the edit that typing opens is
        // already under it.
        grid.SetNumberFormat(0, 2, 2, mask);
        grid.SetCurrentCell(2, 2);
        typeText(grid, text);
    }
    // Counts the messages since the last boxes.clear(); the tests that loop clear it at the start
    // of each case.
    std::size_t told() const { return boxes.messages().size(); }
    platform::ScopedMessageRecorder boxes;
};

// A stored value of "55" marks the case as refused, since that is what the fixture left in the
// cell.
struct TypedCase {
    const char* name;
    const char* mask;
    const char* typed;
    const char* stored; // the cell held "55"; it keeps it when the text is refused
};

// Lets gtest show the case name in failure output instead of the raw bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedValues : public GridTyped, public ::testing::WithParamInterface<TypedCase> {};

// The log is made after typing, so it only sees signals from the commit. For example, "4050,50"
// under "######" leaves "55" and exactly one message that starts with the quoted typed text.
TEST_P(TypedValues, TheWholeTextIsTakenOrRefusedWithOneMessage) {
    const TypedCase& t = GetParam();
    type(t.mask, QString::fromUtf8(t.typed));
    SignalLog log(grid);
    press(grid, Qt::Key_Return);
    // A case that was accepted with the value "55" would be read as refused here; none of the
    // listed cases stores that.
    const bool refused = QString::fromUtf8(t.stored) == "55";
    EXPECT_EQ(grid.GetCellText(2, 2), QString::fromUtf8(t.stored));
    EXPECT_EQ(grid.activeEditor(), nullptr);
    ASSERT_EQ(told(), refused ? 1u : 0u);
    if (refused) {
        // rfind with position 0 can only match at the start, so this checks that the message
        // begins with the quoted text.
        EXPECT_EQ(boxes.messages()[0].text.rfind("Valoarea \"" + std::string(t.typed) + "\"", 0),
                  0u)
            << boxes.messages()[0].text;
        EXPECT_TRUE(log.events.empty()) << "the cursor stays on the refused cell";
    }
}

// The name field becomes each test's name, so every name must be unique and hold only letters,
// digits and underscores. Under "######" only digits are taken, with the blanks around them
// dropped: " 12 " is stored as "12". Under "#####.##" a comma or a point is taken as the decimal
// separator and stored as a point: "4050,50" becomes "4050.50", ",5" becomes "0.5" and "7."
// becomes "7". An empty mask stores any text as typed.
INSTANTIATE_TEST_SUITE_P(
    Masks, TypedValues,
    ::testing::Values(TypedCase{"digits", "######", "120", "120"},
                      TypedCase{"blanks_around", "######", " 12 ", "12"},
                      TypedCase{"decimal_comma_in_whole_lei", "######", "4050,50", "55"},
                      TypedCase{"decimal_point_in_whole_lei", "######", "1.5", "55"},
                      TypedCase{"thousands_blank", "######", "15 000", "55"},
                      TypedCase{"minus", "######", "-5", "55"},
                      TypedCase{"exponent", "######", "1e309", "55"},
                      TypedCase{"letter_inside", "######", "12a3", "55"},
                      TypedCase{"letter_alone", "######", "x", "55"},
                      TypedCase{"diacritic", "######", "ă9", "55"},
                      TypedCase{"too_many_digits", "######", "1234567", "55"},
                      TypedCase{"decimals", "#####.##", "12.34", "12.34"},
                      TypedCase{"decimal_comma", "#####.##", "4050,50", "4050.50"},
                      TypedCase{"leading_comma", "#####.##", ",5", "0.5"},
                      TypedCase{"trailing_point", "#####.##", "7.", "7"},
                      TypedCase{"too_many_decimals", "#####.##", "5000.999", "55"},
                      TypedCase{"too_many_integers", "#####.##", "123456.5", "55"},
                      TypedCase{"two_separators", "#####.##", "1.2.3", "55"},
                      TypedCase{"no_mask_takes_any_text", "", "a.b,c", "a.b,c"}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// Each way of ending the edit must close the editor, keep "55", show one message and emit no event
// that begins with "edited". CommitEdit returns false on a refusal and true on an accepted text.
TEST_F(GridTyped, ARefusedTextIsToldOnceWhicheverWayTheEditEnds) {
    struct Way {
        const char* name;
        std::function<void()> end;
    } ways[] = {
        {"tab", [&] { press(grid, Qt::Key_Tab); }},
        {"down", [&] { press(grid, Qt::Key_Down); }},
        {"moved_elsewhere", [&] { grid.SetCurrentCell(3, 3); }},
        {"commit_before_a_save", [&] { EXPECT_FALSE(grid.CommitEdit()); }},
    };
    SignalLog log(grid);
    for (const Way& w : ways) {
        boxes.clear();
        log.events.clear();
        type("######", "4050,50");
        w.end();
        // Delivers posted events before the checks, so a message or signal that arrives late is
        // still counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.activeEditor(), nullptr) << w.name;
        EXPECT_EQ(grid.GetCellText(2, 2), "55") << w.name;
        EXPECT_EQ(told(), 1u) << w.name;
        for (const std::string& e : log.events)
            EXPECT_EQ(e.rfind("edited", 0), std::string::npos) << w.name;
    }
    // Once the loop is done, a text the mask can hold shows that CommitEdit stores it and shows no
    // message.
    boxes.clear();
    type("######", "4050");
    EXPECT_TRUE(grid.CommitEdit());
    EXPECT_EQ(grid.GetCellText(2, 2), "4050");
    EXPECT_EQ(told(), 0u);
}

// The cell and mask are reset for each case. F2 opens the number selected, so the paste replaces
// it whole: "4050,5" is stored as "4050.5", while "5000.999" has too many decimals and leaves
// "55".
TEST_F(GridTyped, APastedTextIsJudgedWholeAndANumberIsSelectedForReplacing) {
    struct Case {
        const char* mask;
        const char* pasted;
        const char* stored;
    } cases[] = {{"#####.##", "5000.999", "55"},
                 {"######", "1e309", "55"},
                 {"#####.##", "4050,5", "4050.5"}};
    for (const Case& c : cases) {
        boxes.clear();
        grid.SetCellText(2, 2, "55");
        grid.SetNumberFormat(0, 2, 2, c.mask);
        grid.SetCurrentCell(2, 2);
        press(grid, Qt::Key_F2); // a number opens selected: what comes replaces it
        ASSERT_NE(grid.activeEditor(), nullptr);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        press(grid, Qt::Key_V, {}, Qt::ControlModifier);
        press(grid, Qt::Key_Return);
        EXPECT_EQ(grid.GetCellText(2, 2), QString::fromUtf8(c.stored)) << c.pasted;
        EXPECT_EQ(told(), QString::fromUtf8(c.stored) == "55" ? 1u : 0u) << c.pasted;
    }
}

// Only column 3 gets a 10-character limit, and its name "Nume" appears in the message.
// "Ștefănescu" has ten characters and is taken, "Popescu Ion" has eleven and is refused, and the
// empty text is taken.
TEST_F(GridTyped, ATextLongerThanItsColumnIsRefusedNamingTheLimit) {
    grid.SetMaxLength(1, 0, 3, 10);
    grid.SetColumnName(3, "Nume");
    struct Case {
        QString typed;
        bool taken;
    } cases[] = {{QString::fromUtf8("Ștefănescu"), true}, // ten letters, diacritics counted once
                 {"Popescu Ion", false},
                 {QString(), true}};
    for (const Case& c : cases) {
        boxes.clear();
        // Each case starts again from "R2C3", so a refusal is seen as that text remaining.
        grid.SetCellText(2, 3, "R2C3");
        grid.SetCurrentCell(2, 3);
        press(grid, Qt::Key_Backspace);
        typeText(grid, c.typed);
        press(grid, Qt::Key_Return);
        EXPECT_EQ(grid.GetCellText(2, 3), c.taken ? c.typed : QString("R2C3"));
        ASSERT_EQ(told(), c.taken ? 0u : 1u);
        if (!c.taken) {
            EXPECT_EQ(boxes.lastText(),
                      "Nume poate sa aiba doar 10 caractere!\nTextul introdus are "
                      "11 caractere si nu a fost preluat.");
        }
    }
    EXPECT_EQ(grid.GetCellText(2, 4), "R2C4") << "other columns have no limit";
}

// CitesteNumarTastat judges a text against a format of {integer digits, decimals}. The message is
// empty exactly when the text is accepted. Empty text and leading zeros are kept, "15.000" has no
// room for decimals, a sign or a lone comma is refused, and a trailing comma is dropped.
TEST(NumarTastat, TheRuleOtherFieldsUse) {
    struct Case {
        const char* text;
        FormatNumar format;
        const char* kept; // nullptr: refused
    } cases[] = {
        {"150000", {9, 0}, "150000"}, {"", {6, 0}, ""},         {"007", {3, 0}, "007"},
        {"15.000", {9, 0}, nullptr},  {"0,25", {4, 4}, "0.25"}, {"+5", {6, 2}, nullptr},
        {",", {6, 2}, nullptr},       {"5,", {6, 2}, "5"},
    };
    for (const Case& c : cases) {
        const NumarTastat n = CitesteNumarTastat(QString::fromUtf8(c.text), c.format);
        EXPECT_EQ(n.bAcceptat, c.kept != nullptr) << c.text;
        if (c.kept) {
            EXPECT_EQ(n.strText, QString::fromUtf8(c.kept)) << c.text;
        }
        EXPECT_EQ(n.strMesaj.isEmpty(), c.kept != nullptr) << c.text;
    }
    EXPECT_EQ(CitesteNumarTastat("4050,50", {6, 0}).strMesaj,
              "Valoarea \"4050,50\" nu a fost preluata.\nCampul primeste un numar intreg, fara "
              "semn, fara zecimale si fara separator de mii, de cel mult 6 cifre.");
    // FormatDinMasca reads "#####.##" as 5 integer digits and 2 decimals, the limits the message
    // names.
    EXPECT_EQ(CitesteNumarTastat("5000.999", FormatDinMasca("#####.##")).strMesaj,
              "Valoarea \"5000.999\" nu a fost preluata.\nCampul primeste un numar fara semn, de "
              "cel mult 5 cifre intregi si cel mult 2 zecimale, cu virgula sau punct inainte de "
              "zecimale.");
    // With a limit of 1 the message uses the singular words.
    EXPECT_EQ(CitesteNumarTastat("12", {1, 1}).strMesaj,
              "Valoarea \"12\" nu a fost preluata.\nCampul primeste un numar fara semn, de cel "
              "mult 1 cifra intreaga si cel mult 1 zecimala, cu virgula sau punct inainte de "
              "zecimale.");
    // An empty mask is not a mask, which is why the no_mask case above takes any text.
    EXPECT_TRUE(EsteMasca("#####.##"));
    EXPECT_FALSE(EsteMasca(""));
}

} // namespace
