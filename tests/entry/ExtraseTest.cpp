/*
 * Builds one fully worked month on a fresh database and checks the three printable extracts
 * composed from it: the timesheet, the payroll and the summary. Luna makes the employer, its
 * details, the month's constants and the conventions, shows the month's pages and then fills them
 * the way a user would. Each extract is composed from the month and the employer read for
 * printing, then previewed. The capture's text is compared with a fixture file, the PDF's words
 * with that text, and its barcodes with the one expected. Further tests cover a missing printer
 * and the wording of the summary's C5.6 line.
 */
#include "print/Extrase.h"
#include "EntryTestSupport.h"
#include "MonthPagesSupport.h"
#include "TiparireTestSupport.h"
#include "WorkFolder.h"
#include "core/DetailId.h"
#include "entry/PontajGrid.h"
#include "entry/StatDePlataGrid.h"
#include "gui/MessageBox.h"
#include "widgets/XSimGrid.h"

#include <QPrinter>
#include <gtest/gtest.h>

using namespace monthtest;
using printtest::Captura;
using testsupport::StartedApp;

namespace {

// Names with Romanian letters (comma-below ones among them) and an apostrophe; one person of
// each scheme that a timesheet alone pays (Art. 80, Art. 85, Law 72).
const std::vector<Persoana> kPersoane = {
    {"100000000000001", "1800101123456", "ȘTEFĂNESCU", "ANA-MARIA", {2023, 1, 1}, {2025, 12, 31}},
    {"100000000000002", "2900202123457", "O'NEILL", "ION", {2023, 1, 1}, {2025, 12, 31}, "14"},
    {"100000000000003", "1850303123458", "ȚUȚEA", "ȘERBAN", {2024, 2, 10}, {2024, 3, 20}, "23"},
};

// Every Luna owns its own started app, so each case starts from a new database, and the pages it
// shows are the ones the typing below goes through.
struct Luna {
    StartedApp app;
    Pages pages;

    // luna is written as year times 100 plus month; szJudet is the employer's county code, which
    // also leads the barcode.
    explicit Luna(long long luna, const char* szJudet = "21") {
        core::ResetDetailIds();
        theApp().m_strCIF = kCIF;
        // The doubled quote in D''Or is how SQL writes one apostrophe inside a text literal.
        app.Exec(std::string("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES "
                             "('12345678', 1, '") +
                 szJudet + "', 'SC Țara Și Munții D''Or SRL')");
        const char* detalii[][2] = {{"ADRESA", "Str. Mării nr. 5, Slobozia"},
                                    {"IBAN", "RO49AAAA1B31007593840000"},
                                    {"TELEFON", "0243-123456"}};
        for (auto& d : detalii)
            app.Exec(std::string("INSERT INTO ATN_AGENTI_DETALII (CIF, PROPRIETATE, VALOARE) "
                                 "VALUES ('12345678', '") +
                     d[0] + "', '" + d[1] + "')");
        // For example, 202403 splits into an 2024 and ln 3.
        const int an = static_cast<int>(luna / 100), ln = static_cast<int>(luna % 100);
        SetZileLuc(an, ln, 21);
        entrytest::SetConstant(an, ln, "ISR", 1000);
        // A rate of 0.5 makes the contribution half a percent of the wage fund: 200000 gives a
        // TCAD of 1000.
        entrytest::SetConstant(an, ln, "PROC_ANGAJATOR", 0.5);
        SaveConventions(kPersoane);
        // The month must be shown before anything is typed, because the typing goes through the
        // shown grids.
        pages.Show(testsupport::AddMonth({kCIF, an, ln}));
        // A worked month: every working day present, a day of leave, the incomes typed, the
        // wage fund of 200000 (TCAD 1000).
        pages.pontaj.OnMarcheazaPrezent();
        entrytest::TypeIntoCell(*pages.pontaj.Grid(), 2, pontaj::ColZi(5), "-1");
        entrytest::TypeIntoCell(*pages.stat.Grid(), 1, statplata::ColVenit, "3000");
        entrytest::TypeIntoCell(*pages.stat.Grid(), 2, statplata::ColVenit, "2500");
        entrytest::TypeIntoCell(*pages.stat.Grid(), 3, statplata::ColVenit, "1200");
        entrytest::TypeIntoCell(*pages.stat.Grid(), 2, statplata::ColSemnatura, "50% bonus");
        std::string strEroare;
        // The wage fund is set on the month directly rather than typed into the field, and the
        // error text it may fill is not checked.
        pages.M().SetWageFund(200000, strEroare);
    }
    // The employer as the print commands read it, with the settlement code 42.
    tiparire::Angajator Angajator() {
        // 42 is the settlement code that ends every expected barcode.
        return tiparire::CitesteAngajator(theApp().m_db, theApp().m_judete, kCIF, 42);
    }
    // The extract iDoc (0 timesheet, 1 payroll, 2 summary) composed and previewed.
    bool Print(int iDoc) {
        const month::Month& m = pages.M();
        const platform::DateTime azi = platform::Now();
        // The summary is always composed here with bNewMA false, so its C5.6 line keeps the older
        // wording.
        return tiparire::Afiseaza(iDoc == 0 ? extrase::ComposePontaj(m, Angajator(), azi)
                                  : iDoc == 1
                                      ? extrase::ComposeStatDePlata(m, Angajator(), azi)
                                      : extrase::ComposeCentralizator(m, Angajator(), azi, false));
    }
};

// iLatime is the line width the fixture is compared at; the barcode is county, CIF, year, month
// and 42, joined by carets.
TEST(Extrase, TheThreeExtractsOfAMonthMatchTheirFixturesOnPaperAndInThePdf) {
    struct Caz {
        long long luna;
        const char* szJudet;
        int iDoc; // 0 timesheet, 1 payroll, 2 summary
        const char* szFixture;
        int iLatime;
        const char* szBareCode;
    } cazuri[] = {
        {202403, "21", 0, "entry/extras_pontaj_31.txt", 136, "21^12345678^2024^3^42"},
        {202402, "21", 0, "entry/extras_pontaj_29.txt", 136, "21^12345678^2024^2^42"},
        {202302, "14", 0, "entry/extras_pontaj_28.txt", 136, "14^12345678^2023^2^42"},
        {202403, "21", 1, "entry/extras_stat_de_plata.txt", 125, "21^12345678^2024^3^42"},
        {202403, "21", 2, "entry/centralizator_21.txt", 95, "21^12345678^2024^3^42"},
        {202403, "14", 2, "entry/centralizator.txt", 95, "14^12345678^2024^3^42"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.szFixture);
        // A new Luna for every case, so the data from one month never reaches the next.
        Luna m(c.luna, c.szJudet);
        platform::ScopedMessageRecorder boxes;
        Captura cap;
        ASSERT_TRUE(m.Print(c.iDoc));
        ASSERT_EQ(cap.docs.size(), 1u);
        EXPECT_TRUE(boxes.messages().empty());
        printtest::ExpectFixture(cap.docs[0].strText, c.szFixture, c.iLatime);
        // Only the sequence of words is compared, so the PDF layout may break lines differently
        // from the text.
        EXPECT_EQ(printtest::Words(printtest::PdfText(cap.docs[0].strPdf)),
                  printtest::Words(cap.docs[0].strText));
        // Barcodes returns one line per code, so a single barcode ends in one newline.
        EXPECT_EQ(printtest::Barcodes(cap.docs[0].strPdf), std::string(c.szBareCode) + "\n");
    }
}

TEST(Extrase, EveryExtractCarriesOneBarcodeOfItsMonth) {
    Luna m(202403, "21");
    const month::Month& luna = m.pages.M();
    const platform::DateTime azi = platform::Now();
    for (const tiparire::Document& doc :
         {extrase::ComposePontaj(luna, m.Angajator(), azi),
          extrase::ComposeStatDePlata(luna, m.Angajator(), azi),
          extrase::ComposeCentralizator(luna, m.Angajator(), azi, false)}) {
        std::vector<QString> coduri;
        // Only lines flagged as barcodes count; a second one anywhere in the document would fail
        // the check.
        for (const tiparire::Linie& l : doc.linii)
            if (l.bBareCode)
                coduri.push_back(l.strText);
        EXPECT_EQ(coduri, std::vector<QString>{QStringLiteral("21^12345678^2024^3^42")});
    }
}

TEST(Extrase, WithoutAPrinterTheUserIsToldAndNothingIsShown) {
    Luna m(202403);
    // The factory returns no printer, so every print attempt has nothing to print on.
    MorPrint::SetDefaultPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    platform::ScopedMessageRecorder boxes;
    Captura cap(false);
    EXPECT_FALSE(m.Print(0));
    EXPECT_FALSE(m.Print(2));
    // The default factory is restored before the first ASSERT, so a failing check cannot leave
    // later tests without a printer.
    MorPrint::SetDefaultPrinterFactory({});
    EXPECT_TRUE(cap.docs.empty());
    ASSERT_EQ(boxes.messages().size(), 2u);
    for (const auto& box : boxes.messages()) {
        EXPECT_EQ(box.text, "Verificati conexiunea cu imprimanta !!!");
        EXPECT_EQ(box.caption, "VORTAPL");
        EXPECT_EQ(box.icon, platform::Icon::Error);
    }
}

} // namespace

namespace {

TEST(Extrase, TheNumberedSummaryNamesArt93_4WhenTheMonthHasItsConventions) {
    Luna m(202403, "21");
    tiparire::Angajator a;
    a.strCodJudet = "21";
    for (bool bNewMA : {false, true}) {
        // The same month is composed twice and only the flag changes, so any difference in the
        // line comes from bNewMA.
        const tiparire::Document doc =
            extrase::ComposeCentralizator(m.pages.M(), a, platform::Now(), bNewMA);
        const QString expected =
            bNewMA ? QStringLiteral("|C5.6.Subventii art. 93^4 din Legea 76/2002 si a   |")
                   : QStringLiteral("|C5.6.Subventii in baza Legii nr. 116/2002 si a    |");
        int found = 0;
        for (const tiparire::Linie& l : doc.linii) {
            if (l.strText.startsWith(QStringLiteral("|C5.6."))) {
                // The heading cell is followed by two empty value columns of 17 blanks each.
                EXPECT_EQ(l.strText,
                          expected + QStringLiteral("                 |                 |"));
                ++found;
            }
        }
        // Exactly one C5.6 line must appear; a repeated or missing row fails here.
        EXPECT_EQ(found, 1);
    }
}

} // namespace
