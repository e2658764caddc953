/*
 * Tests how law tables are printed as annexes. Luna builds a month with one employer, the
 * employer's details and persons under five schemes, then opens it and fills in the worked hours.
 * Compose reads the employer afresh and has anexe::Compose build the annex. tiparire::Afiseaza
 * then shows the result while a Captura records each document's text and PDF. The cases check the
 * text against stored fixtures at set widths, and also cover a person paid without an amount, a
 * county that is refused, an empty table, a missing printer and a run of many pages.
 */
#include "LawTablesTestSupport.h"

#include "../entry/EntryTestSupport.h"
#include "../entry/TiparireTestSupport.h"
#include "gui/MessageBox.h"
#include "lawtables/Art80Dlg.h"
#include "print/Anexe.h"

#include <QPrinter>
#include <gtest/gtest.h>

using namespace lawtest;
using printtest::Captura;

namespace {

// Persons in all five schemes; names with Romanian letters (comma-below ones included) and
// apostrophes. Some have no income for the period (no convention line) or no amount; one is
// paid only his sick leave from the wage fund, without an amount.
std::vector<Conventie> Persoane() {
    return {
        // Art. 80
        {"100000000000001", "Șerban-Țuțea", "B", 13, "2013-10-21", "2013-11-01", "2013-11-01", 0, 0,
         84, 1000, 0},
        {"100000000000002", "Ionescu", "C", 13, "2013-10-22", "2013-11-01", "2013-11-01", 0, 0, 84,
         0, 0},
        {"100000000000003", "O'Brien", "a", 13, "", "2013-11-01", "2013-11-01", 0, 0, 84, 400, 100},
        {"100000000000012", "Zăvoianu", "A", 13, "2013-10-21", "2013-11-01", "2013-11-01", 0, 0, 0,
         0, 500},
        // Art. 85
        {"100000000000004", "Dumitraşcu", "D", 14, "2008-10-01", "2008-10-13", "2008-10-13", 0, 0,
         84, 900, 0},
        {"100000000000005", "Stănescu", "C", 14, "2012-01-10", "2012-01-10", "2012-01-10", 0, 0, 84,
         700, 0},
        {"100000000000006", "Marin", "A", 14, "2012-01-10", "2012-01-10", "2012-01-10", 0, 0, 84,
         800, 0},
        // TIP_MA 22: Law 116 before 22 October 2013, Art. 93^4 from that day
        {"100000000000007", "D'Angelo", "A", 22, "2013-10-21", "2013-10-05", "2013-10-05", 1400, 0,
         84, 0, 0},
        {"100000000000008", "Întuneric", "B", 22, "2013-10-22", "2013-10-25", "2013-10-25", 1600, 0,
         84, 0, 0},
        {"100000000000009", "Toma", "C", 22, "2014-02-01", "2014-02-01", "2013-10-25", 1500, 0, 84,
         0, 0},
        // Law 72
        {"100000000000010", "Rădulescu", "ELEV", 23, "2023-01-01", "2023-01-01", "2023-01-01", 0, 2,
         84, 1, 0},
        {"100000000000011", "Săndulescu", "STUDENT", 23, "2023-01-01", "2023-01-01", "2023-01-01",
         0, 1, 87, 0, 0},
        {"100000000000013", "Popa", "ELEV", 23, "2023-01-01", "2023-01-01", "2023-01-01", 0, 1, 0,
         0, 0},
    };
}

struct Luna : Month {
    explicit Luna(const std::vector<Conventie>& persoane = Persoane()) {
        // Besides the month's own constants, SMB is given for one earlier month and SMN for
        // another; persons' dates fall in those months.
        Constant("ISR", kAN, kLN, 1000);
        Constant("SMB", kAN, kLN, 600);
        Constant("SMB", 2008, 10, 500);
        Constant("SMN", 2013, 10, 2000);
        // The doubled quote is SQL's escape inside a string literal, so the employer's name
        // carries an apostrophe and Romanian letters into the print.
        App().Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES ('" + kCIF +
                   "', 1, '21', 'SC Țara Și Munții D''Or SRL')");
        const char* detalii[][2] = {{"ADRESA", "Str. Mării nr. 5, Slobozia"},
                                    {"CAEN", "6201"},
                                    {"COD_POSTAL", "920001"},
                                    {"IBAN", "RO49AAAA1B31007593840000"},
                                    {"TELEFON", "0243-123456"},
                                    {"EMAIL", "office@munti.ro"}};
        // Writes one property row per pair, all under the same CIF.
        for (auto& d : detalii)
            App().Exec("INSERT INTO ATN_AGENTI_DETALII (CIF, PROPRIETATE, VALOARE) VALUES ('" +
                       kCIF + "', '" + d[0] + "', '" + d[1] + "')");
        // Add, Open and Worked run after the employer and constants exist, so the month opens with
        // them in place.
        Add(persoane);
        Open();
        Worked();
    }
    // Sets the county on every agent row. Compose reads the employer on each call, so a change
    // made here shows in the next annex.
    void Judet(const char* szCod) {
        App().Exec(std::string("UPDATE ATN_AGENTI SET COD_JUDET = '") + szCod + "'");
    }
    // The annex of the table as the print command composes it, with the settlement code given.
    anexe::Anexa Compose(lawrules::Tabel tabel, int iCodUnic = 0) {
        // The settlement code passed here is what the employer read carries into the annex.
        const tiparire::Angajator a =
            tiparire::CitesteAngajator(theApp().m_db, theApp().m_judete, kCIF, iCodUnic);
        return anexe::Compose(M(), tabel, a, platform::Now());
    }
};

TEST(Anexe, TheFixtureMonthPrintsEveryAnnexAsTheTablesShowThem) {
    Luna m;
    // A typed observation with what the print library would take for the page number, typed
    // on the page of the table.
    {
        // The page lives in its own block, so the dialog is destroyed once the observation is
        // typed and before any annex is composed.
        Hosted<CArt80Dlg> art80(&m.M());
        entrytest::TypeIntoCell(art80.grid(), 1, 8, "10% din ore");
    }
    // Each county has its own fixture and width: county "21" gives the wide layouts and "14" the
    // narrow ones. Art. 93^4 appears only under "21", since another county is refused.
    struct Caz {
        const char* szJudet;
        lawrules::Tabel tabel;
        const char* szFixture;
        int iLatime;
    } cazuri[] = {
        {"21", lawrules::Tabel::Art80, "lawtables/anexa_art80_lat.txt", 138},
        {"14", lawrules::Tabel::Art80, "lawtables/anexa_art80_ingust.txt", 115},
        {"21", lawrules::Tabel::Art85, "lawtables/anexa_art85_lat.txt", 138},
        {"14", lawrules::Tabel::Art85, "lawtables/anexa_art85_ingust.txt", 115},
        {"21", lawrules::Tabel::Art93_4, "lawtables/anexa_art93_4.txt", 135},
        {"14", lawrules::Tabel::L116, "lawtables/anexa_l116.txt", 111},
        {"14", lawrules::Tabel::L72, "lawtables/anexa_l72.txt", 120},
    };
    // One recorder spans every case; at the end it must hold no message box at all.
    platform::ScopedMessageRecorder boxes;
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.szFixture);
        m.Judet(c.szJudet);
        // A fresh capture for each case, so each case must yield exactly one document.
        Captura cap;
        const anexe::Anexa x = m.Compose(c.tabel, 4321);
        ASSERT_EQ(x.rezultat, anexe::Rezultat::Document);
        ASSERT_TRUE(tiparire::Afiseaza(x.doc));
        ASSERT_EQ(cap.docs.size(), 1u);
        printtest::ExpectFixture(cap.docs[0].strText, c.szFixture, c.iLatime);
        // The PDF holds the same text, Romanian letters and all.
        EXPECT_EQ(printtest::Words(printtest::PdfText(cap.docs[0].strPdf)),
                  printtest::Words(cap.docs[0].strText));
    }
    EXPECT_TRUE(boxes.messages().empty());
}

TEST(Anexe, APersonPaidInTheMonthIsPrintedEvenWithoutAnAmount) {
    Luna m;
    const anexe::Anexa x = m.Compose(lawrules::Tabel::Art80);
    // Every person with an amount or a payment: Zăvoianu, paid only his sick leave, among them.
    EXPECT_EQ(x.iPersoane, 4);
    // Counts lines, not occurrences: exactly one printed line names Zăvoianu.
    int zavoianu = 0;
    for (const tiparire::Linie& l : x.doc.linii)
        zavoianu += l.strText.contains(QStringLiteral("Zăvoianu"));
    EXPECT_EQ(zavoianu, 1);
}

TEST(Anexe, Art93_4ForAnotherCountyIsNotComposedAndSaysWhy) {
    Luna m;
    m.Judet("14");
    // Even with the fixture's persons, Art. 93^4 is refused for a county other than the one Mesaj
    // names.
    EXPECT_EQ(m.Compose(lawrules::Tabel::Art93_4).rezultat, anexe::Rezultat::AltJudet);
    EXPECT_EQ(anexe::Mesaj(anexe::Rezultat::AltJudet),
              "Anexa Art. 93^4 se tipareste numai pentru angajatorii din judetul cu codul 21.");
}

TEST(Anexe, ATableWithNoPersonToPrintSaysSo) {
    // Only an Art. 80 person, paid nothing and without hours: no amount, nothing to print; the
    // Law 116 and Art. 93^4 tables stay empty.
    Luna m({{"100000000000012", "Zăvoianu", "A", 13, "2013-10-21", "2013-11-01", "2013-11-01", 0, 0,
             0, 0, 0}});
    // The cast puts the table's number into a failure message.
    for (lawrules::Tabel t :
         {lawrules::Tabel::Art80, lawrules::Tabel::L116, lawrules::Tabel::Art93_4})
        EXPECT_EQ(m.Compose(t).rezultat, anexe::Rezultat::FaraPersoane) << static_cast<int>(t);
    EXPECT_EQ(anexe::Mesaj(anexe::Rezultat::FaraPersoane),
              "Tabelul nu are nicio persoana de tiparit in anexa.");
}

TEST(Anexe, WithoutAPrinterTheUserIsToldAndNothingIsShown) {
    Luna m;
    const anexe::Anexa x = m.Compose(lawrules::Tabel::L72);
    // A factory that returns no printer. It is reset before any assertion, so a failing ASSERT
    // cannot leave it in place for later tests.
    MorPrint::SetDefaultPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    platform::ScopedMessageRecorder boxes;
    Captura cap(false);
    EXPECT_FALSE(tiparire::Afiseaza(x.doc));
    MorPrint::SetDefaultPrinterFactory({});
    EXPECT_TRUE(cap.docs.empty());
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, "Verificati conexiunea cu imprimanta !!!");
    EXPECT_EQ(boxes.messages()[0].caption, "VORTAPL");
    EXPECT_EQ(boxes.messages()[0].icon, platform::Icon::Error);
}

TEST(Anexe, AMonthOfManyPagesRepeatsItsHeaderAndNumbersItsPages) {
    std::vector<Conventie> v;
    for (int i = 0; i < 120; ++i) {
        char cnp[32];
        // The codes are fifteen characters: ten fixed and five digits, from 100000000000100 to
        // 100000000000219.
        std::snprintf(cnp, sizeof cnp, "1000000000%05d", 100 + i);
        v.push_back(
            {cnp, "Ştefan", "B", 13, "2013-10-21", "2013-11-01", "2013-11-01", 0, 0, 84, 1000, 0});
    }
    Luna m(v);
    Captura cap(false);
    ASSERT_TRUE(tiparire::Afiseaza(m.Compose(lawrules::Tabel::Art80).doc));
    ASSERT_EQ(cap.docs.size(), 1u);
    const auto lines = printtest::Lines(cap.docs[0].strText);
    const int pages = cap.docs[0].iPagini;
    ASSERT_GE(pages, 3);
    // Every page has the same number of lines, so page p starts at p × perPage, with the header on
    // its first line and the footer on its last.
    ASSERT_EQ(lines.size() % size_t(pages), 0u);
    const size_t perPage = lines.size() / size_t(pages);
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p + 1);
        const size_t top = size_t(p) * perPage;
        EXPECT_EQ(core::Trim(lines[top]), "Anexa nr. 16 la Normele metodologice");
        EXPECT_NE(lines[top + 7].find("Judetul: IALOMITA"), std::string::npos);
        const std::string& footer = lines[top + perPage - 1];
        // A rfind from position 0 that returns 0 is a starts-with test. The trailing space keeps
        // "Pagina: 1 " from matching page 10.
        EXPECT_EQ(footer.rfind("Pagina: " + std::to_string(p + 1) + " ", 0), 0u) << footer;
        EXPECT_NE(footer.find("VORTAPL: 0"), std::string::npos);
        EXPECT_NE(footer.find("Data: 05-04-2024"), std::string::npos);
    }
    // 120 persons numbered in order, the last on the last page.
    size_t numbered = 0;
    for (const std::string& l : lines)
        if (l.rfind("|", 0) == 0 && l.find("Ştefan Ion") != std::string::npos) {
            EXPECT_EQ(std::stoi(l.substr(1, 3)), static_cast<int>(++numbered));
        }
    EXPECT_EQ(numbered, 120u);
}

} // namespace
