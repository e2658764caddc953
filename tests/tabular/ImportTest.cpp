// Timesheet and payroll rows made of a read table: columns found by their headers, letter codes
// mapped, amounts read, and the rows that cannot be taken kept with their reason.

#include "tabular/CititorCsv.h"
#include "tabular/CititorXlsx.h"
#include "tabular/ImportPontaj.h"
#include "tabular/ImportStat.h"

#include "TestFiles.h"
#include "XlsxDeTest.h"

#include <gtest/gtest.h>

using testfiles::DataFile;
using testfiles::TempDir;

namespace {

// Reads CSV text under the name t.csv. A read failure is recorded as a test failure, but the
// table, possibly empty, is still returned so the test can go on.
Tabel Csv(const std::string& text) {
    Tabel t;
    EroareTabel e;
    EXPECT_TRUE(CitesteCsvText(text, "t.csv", t, e)) << e.Text();
    return t;
}

// Same as Csv, for a file in the tabular test data.
Tabel CsvFixture(const std::string& nume) {
    Tabel t;
    EroareTabel e;
    EXPECT_TRUE(CitesteCsv(DataFile(nume, "tabular"), t, e)) << e.Text();
    return t;
}

// Builds the day headers to append to a header line; Zile(1,3) gives ";1;2;3".
std::string Zile(int iDeLa, int iPanaLa) {
    std::string s;
    for (int d = iDeLa; d <= iPanaLa; ++d) {
        s += ';';
        s += std::to_string(d);
    }
    return s;
}

// Returns the row's reason, or an empty string when the row was taken.
std::string Motiv(const RandPersoanaImport& r) {
    return r.problema ? r.problema->strMotiv : std::string();
}

TEST(ImportPontaj, TimesheetOfAPayrollProgram) {
    const Tabel t = CsvFixture("pontaj_cp1250.csv");
    ColoanePontaj c;
    EroareTabel e;
    ASSERT_TRUE(GasesteColoanePontaj(t, 2024, 3, c, e)) << e.Text();
    EXPECT_EQ(c.iLinieAntet, 3);
    EXPECT_EQ(c.iCnp, 1);
    EXPECT_EQ(c.iNume, 2);
    EXPECT_EQ(c.iNorma, 34);
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(c.zile[static_cast<std::size_t>(d - 1)], d + 2);

    // Day codes come out as the text of the code they map to. Numbers are kept, and the letter
    // codes become X, -1, -2 or 0 as the default table gives.
    const std::vector<RandPontaj> r = ExtragePontaj(t, c, CoduriPontajImplicite(), 2024, 3);
    ASSERT_EQ(r.size(), 3u); // the totals row is left out
    EXPECT_EQ(r[0].strCnp, "1850101123456");
    EXPECT_EQ(r[0].strNume, "Ştefănescu Ţuică");
    EXPECT_EQ(r[0].iNorma, 8);
    EXPECT_EQ(r[0].zile[0].strCod, "8");
    EXPECT_EQ(r[0].zile[0].poz, (Pozitie{4, 4}));
    EXPECT_EQ(r[0].zile[1].strCod, "X");
    EXPECT_EQ(r[1].zile[3].strCod, "-1"); // CO
    EXPECT_EQ(r[1].zile[5].strCod, "-2"); // CM
    EXPECT_EQ(r[2].zile[10].strCod, "0"); // NE
    EXPECT_EQ(r[2].iNorma, 6);
    for (const RandPontaj& p : r)
        EXPECT_FALSE(p.problema) << p.iLinie << ": " << Motiv(p);
}

TEST(ImportPontaj, DayCodesAndTheCallersTable) {
    struct Caz {
        Celula celula;
        std::string cod;   // "" when refused
        const char* motiv; // part of the reason when refused
    };
    const Caz cazuri[] = {
        {Celula::FromText("8"), "8", ""},
        {Celula::FromText("08"), "8", ""},
        {Celula::FromText(" 24 "), "24", ""},
        {Celula::FromNumar(8), "8", ""},
        {Celula::FromNumar(-4), "-4", ""},
        {Celula::FromText("8,0"), "8", ""},
        {Celula::FromText("x"), "X", ""},
        {Celula::FromText("co"), "-1", ""},
        {Celula::FromText("CM"), "-2", ""},
        {Celula::FromText("AN"), "0", ""},
        {Celula::FromText("NE"), "0", ""},
        {Celula::FromText("CFP"), "0", ""},
        {Celula::FromText("L"), "X", ""},
        {Celula::FromText("LI"), "X", ""},
        {Celula::FromText("D"), "8", ""}, // the caller's own code
        {Celula::FromNumar(7.5), "", "nu este un cod de pontaj"},
        {Celula::FromText("25"), "", "nu este un cod de pontaj"},
        {Celula::FromText("-5"), "", "nu este un cod de pontaj"},
        {Celula::FromText("ZZ"), "", "\"ZZ\""},
        {Celula::FromData(20240301), "", "nu este un cod de pontaj"},
    };
    // The code table is a map keyed by code, so a caller can add its own entry next to the
    // defaults.
    CoduriPontaj coduri = CoduriPontajImplicite();
    coduri["D"] = "8";
    ColoanePontaj c;
    c.iLinieAntet = 1;
    c.iCnp = 0;
    c.zile[0] = 1;
    for (const Caz& k : cazuri) {
        Tabel t;
        RandTabel rand;
        rand.iLinie = 2;
        // The day cell is given its position after the case cell is copied in, because the case
        // cells carry none.
        rand.celule = {Celula::FromText("1850101123456", {2, 1}), k.celula};
        rand.celule[1].poz = {2, 2};
        t.randuri.push_back(rand);
        const std::vector<RandPontaj> r = ExtragePontaj(t, c, coduri, 2024, 3);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].zile[0].strCod, k.cod) << k.celula.Afisare();
        if (k.cod.empty()) {
            ASSERT_TRUE(r[0].problema) << k.celula.Afisare();
            EXPECT_EQ(r[0].problema->poz, (Pozitie{2, 2}));
            EXPECT_NE(Motiv(r[0]).find(k.motiv), std::string::npos) << Motiv(r[0]);
            // Each refusal reason begins with the day it concerns.
            EXPECT_EQ(Motiv(r[0]).rfind("ziua 1: ", 0), 0u) << Motiv(r[0]);
        } else {
            EXPECT_FALSE(r[0].problema) << Motiv(r[0]);
        }
    }
}

// The month is April, which has 30 days. Seven data lines give five rows, because the Total line
// and the line with only a note are left out. The header puts the norm at index 2 and day 31 at
// index 33. So the bad norm is reported at {4,3}, and the 8 written on day 31, after 29 empty
// fields, at {5,34}.
TEST(ImportPontaj, RowsThatCannotBeTakenSayWhy) {
    const Tabel t = Csv("CNP;Nume;Norma" + Zile(1, 31) +
                        "\n"
                        "123;Scurt;8;8\n"
                        ";Fara cod;8;8\n"
                        "1850101123456;Norma rea;9;8\n"
                        "2900202123457;Ziua 31;8;8" +
                        std::string(29, ';') + ";8\n" + "2900202123458;Ziua 31 libera;8;8" +
                        std::string(29, ';') + ";X\n" +
                        "Total;;;16\n"
                        ";Doar o nota\n");
    ColoanePontaj c;
    EroareTabel e;
    ASSERT_TRUE(GasesteColoanePontaj(t, 2024, 4, c, e)) << e.Text();
    const std::vector<RandPontaj> r = ExtragePontaj(t, c, CoduriPontajImplicite(), 2024, 4);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(Motiv(r[0]), "CNP-ul \"123\" nu are 13 cifre");
    EXPECT_EQ(r[0].problema->poz, (Pozitie{2, 1}));
    EXPECT_EQ(Motiv(r[1]), "randul nu are CNP");
    EXPECT_EQ(Motiv(r[2]), "norma 9 nu este 6, 7 sau 8");
    EXPECT_EQ(r[2].problema->poz, (Pozitie{4, 3}));
    EXPECT_EQ(Motiv(r[3]), "ziua 31 nu exista in luna de lucru"); // April
    EXPECT_EQ(r[3].problema->poz, (Pozitie{5, 34}));
    // An X on day 31 is not refused in April, unlike the 8 worked on that day above.
    EXPECT_FALSE(r[4].problema) << Motiv(r[4]);
    EXPECT_EQ(r[4].zile[0].strCod, "8");
}

// The day headers are a date serial with its own format, a date written as text and a serial with
// style 2. They map days 1, 2 and 3 of March to columns 1, 2 and 3.
TEST(ImportPontaj, DateHeadersOfTheMonthOnlyAndTwoLineHeaders) {
    TempDir dir;
    const std::string antet =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>CNP</t></is></c>)"
        R"(<c r="B1" s="1"><v>45352</v></c><c r="C1" t="inlineStr"><is><t>02.03.2024</t></is></c>)"
        R"(<c r="D1" s="2"><v>45354</v></c></row>)";
    const std::string date =
        R"(<row r="2"><c r="A2"><v>1850101123456</v></c><c r="B2"><v>8</v></c>)"
        R"(<c r="C2" t="inlineStr"><is><t>X</t></is></c><c r="D2" t="inlineStr"><is><t>CO</t></is></c></row>)";
    const std::string cale = dir.file("p.xlsx");
    xlsxtest::Registru({{"Pontaj", xlsxtest::Foaie(antet + date)}}).Scrie(cale);
    Tabel t;
    EroareTabel e;
    ASSERT_TRUE(CitesteXlsx(cale, "", t, e)) << e.Text();
    ColoanePontaj c;
    ASSERT_TRUE(GasesteColoanePontaj(t, 2024, 3, c, e)) << e.Text();
    EXPECT_EQ(c.zile[0], 1);
    EXPECT_EQ(c.zile[1], 2);
    EXPECT_EQ(c.zile[2], 3);
    const std::vector<RandPontaj> r = ExtragePontaj(t, c, CoduriPontajImplicite(), 2024, 3);
    ASSERT_EQ(r.size(), 1u);
    // The CNP cell holds a number, yet the 13 digits come back in full as text.
    EXPECT_EQ(r[0].strCnp, "1850101123456"); // a CNP stored as a number
    EXPECT_EQ(r[0].zile[0].strCod, "8");
    EXPECT_EQ(r[0].zile[2].strCod, "-1");

    // The file of another month is refused at the header that shows it.
    EXPECT_FALSE(GasesteColoanePontaj(t, 2024, 4, c, e));
    // For April, the first header date, B1, is 01.03.2024, so the refusal points there and names
    // both the date and the sheet.
    EXPECT_EQ(e.poz, (Pozitie{1, 2}));
    EXPECT_NE(e.Text().find("01.03.2024"), std::string::npos) << e.Text();
    EXPECT_NE(e.Text().find("foaia Pontaj"), std::string::npos) << e.Text();

    // Days under a caption that spans them, on the line below the CNP.
    const Tabel doua = Csv("Nr;CNP;Nume;Zile in perioada conventiei;;;\"Nr ore\nnorma\"\n"
                           ";;;1;2;3\n"
                           "1;1850101123456;Pop;8;8;8;8\n");
    ASSERT_TRUE(GasesteColoanePontaj(doua, 2024, 3, c, e)) << e.Text();
    EXPECT_EQ(c.iLinieAntet, 3);
    EXPECT_EQ(c.iNorma, 6);
    EXPECT_EQ(c.zile[2], 5);
    // An empty code table still lets the row through, because its codes are all numbers.
    EXPECT_EQ(ExtragePontaj(doua, c, {}, 2024, 3).size(), 1u);

    struct Caz {
        const char* text;
        const char* mesaj;
    };
    // Refusals: a header line without CNP, no day columns, and day 1 named by two columns.
    for (const Caz& k :
         {Caz{"Nume;1;2\nPop;8;8\n", "antetul CNP"}, Caz{"CNP;Nume\n1;Pop\n", "coloanele zilelor"},
          Caz{"CNP;1;Ziua 1\n", "ziua 1 are doua coloane"}}) {
        EXPECT_FALSE(GasesteColoanePontaj(Csv(k.text), 2024, 3, c, e)) << k.text;
        EXPECT_NE(e.strMesaj.find(k.mesaj), std::string::npos) << e.Text();
    }
}

// The column choice is written as text and read back equal, including day 31 stored as -1. Empty
// text, missing keys, a non-numeric index and short day lists are all refused.
TEST(ImportPontaj, ColumnChoicesKeptAsText) {
    ColoanePontaj c;
    c.iLinieAntet = 3;
    c.iCnp = 1;
    c.iNume = 2;
    c.iNorma = 34;
    for (int d = 0; d < 31; ++d)
        c.zile[static_cast<std::size_t>(d)] = d < 30 ? d + 3 : -1;
    ColoanePontaj inapoi;
    ASSERT_TRUE(ColoaneDinText(TextColoane(c), inapoi)) << TextColoane(c);
    EXPECT_EQ(inapoi, c);
    for (const char* rau : {"", "cnp=1", "antet=1;cnp=x;nume=1;prenume=1;norma=1;zile=1",
                            "antet=1;cnp=1;nume=1;prenume=1;norma=1;zile=1,2"})
        EXPECT_FALSE(ColoaneDinText(rau, inapoi)) << rau;
}

TEST(ImportStat, PayrollAmountsWithDecimalCommaAndNoThousands) {
    const Tabel t = CsvFixture("stat_bom.csv");
    ColoaneStat c;
    EroareTabel e;
    ASSERT_TRUE(GasesteColoaneStat(t, c, e)) << e.Text();
    EXPECT_EQ(c.iVenit, 2);
    EXPECT_EQ(c.iCbfs, 3);
    const std::vector<RandStat> r = ExtrageStat(t, c);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].strNume, "Ștefănescu, Țuică");
    EXPECT_EQ(r[0].fVenit, 3000.5);
    EXPECT_TRUE(r[0].bCbfs);
    EXPECT_EQ(r[1].fCbfs, 150.25);
    EXPECT_FALSE(r[1].problema) << Motiv(r[1]);
    ASSERT_TRUE(r[2].problema);
    EXPECT_EQ(r[2].problema->poz, (Pozitie{5, 3}));
    EXPECT_NE(Motiv(r[2]).find("separator de mii"), std::string::npos) << Motiv(r[2]);
    EXPECT_FALSE(r[2].bCbfs);

    ColoaneStat inapoi;
    ASSERT_TRUE(ColoaneDinText(TextColoane(c), inapoi));
    EXPECT_EQ(inapoi, c);
}

TEST(ImportStat, MissingOrNegativeIncomesAreRefused) {
    const Tabel t = Csv("Stat de plata\nCNP;Nume;Prenume;Salariu brut\n"
                        "1850101123456;Pop;Ion;\n"
                        "2900202123457;Ene;Ana;-5\n"
                        "TOTAL GENERAL;;;10\n"
                        "1950303123458;Dan;;2500\n");
    ColoaneStat c;
    EroareTabel e;
    ASSERT_TRUE(GasesteColoaneStat(t, c, e)) << e.Text();
    EXPECT_EQ(c.iCbfs, -1);
    const std::vector<RandStat> r = ExtrageStat(t, c);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].strNume, "Pop Ion");
    EXPECT_EQ(Motiv(r[0]), "lipseste venitul brut");
    EXPECT_EQ(r[0].problema->poz, (Pozitie{3, 4}));
    EXPECT_NE(Motiv(r[1]).find("negativ"), std::string::npos);
    EXPECT_EQ(r[2].fVenit, 2500);
    EXPECT_FALSE(r[2].problema);

    // A header without an income column is refused, and the message names it.
    EXPECT_FALSE(GasesteColoaneStat(Csv("CNP;Nume\n1;A\n"), c, e));
    EXPECT_NE(e.strMesaj.find("venitul brut"), std::string::npos);
}

} // namespace
