// The CSV reader and the numbers written as text: separators, quotes, encodings, positions of
// what is refused.

#include "tabular/CititorCsv.h"
#include "tabular/CititorD112.h"
#include "tabular/NumarText.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

using testfiles::DataFile;

namespace {

using Randuri = std::vector<std::vector<std::string>>;

// Turns a table into the displayed text of each cell, so that whole tables compare as nested
// string vectors.
Randuri Texte(const Tabel& t) {
    Randuri out;
    for (const RandTabel& r : t.randuri) {
        out.emplace_back();
        for (const Celula& c : r.celule)
            out.back().push_back(c.Afisare());
    }
    return out;
}

// Prefixes the UTF-16LE byte-order mark and follows each byte with a zero byte: "a;" becomes FF FE
// 61 00 3B 00. Only ASCII input gives valid UTF-16.
std::string Utf16Le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(NumarText, DecimalCommaOrPointAndNoThousands) {
    struct Caz {
        const char* text;
        NumarCitit rezultat;
        double valoare;
    };
    // The cases set the rule for a separator followed by exactly three digits. It is refused as a
    // thousands group when one to three non-zero-led digits precede it: "1.500" is refused.
    // "0.500" and "1234.567" are read as decimals because a leading zero or a fourth digit cannot
    // start a group. Blanks, non-breaking spaces and apostrophes inside a number count as groups
    // too.
    const Caz cazuri[] = {
        {"3000", NumarCitit::Ok, 3000},
        {"3000,50", NumarCitit::Ok, 3000.5},
        {"3000.50", NumarCitit::Ok, 3000.5},
        {" -1 ", NumarCitit::Ok, -1},
        {",5", NumarCitit::Ok, 0.5},
        {"-,5", NumarCitit::Ok, -0.5},
        {"0.500", NumarCitit::Ok, 0.5},         // a leading zero groups nothing
        {"1234.567", NumarCitit::Ok, 1234.567}, // four digits before: no thousands group
        {"12,5", NumarCitit::Ok, 12.5},
        {"1.500", NumarCitit::SeparatorMii, 0}, // 1500 or 1.5: refused, never guessed
        {"12,000", NumarCitit::SeparatorMii, 0},
        {"1.234,56", NumarCitit::SeparatorMii, 0},
        {"1,234.56", NumarCitit::SeparatorMii, 0},
        {"1 234", NumarCitit::SeparatorMii, 0},
        {"1\xC2\xA0"
         "234",
         NumarCitit::SeparatorMii, 0},
        {"1'234", NumarCitit::SeparatorMii, 0},
        {"1.234.567", NumarCitit::SeparatorMii, 0},
        {"", NumarCitit::Gol, 0},
        {"   ", NumarCitit::Gol, 0},
        {"abc", NumarCitit::Invalid, 0},
        {"12,", NumarCitit::Invalid, 0},
        {"1e3", NumarCitit::Invalid, 0},
        {"3000 lei", NumarCitit::Invalid, 0},
        {"-", NumarCitit::Invalid, 0},
    };
    for (const Caz& c : cazuri) {
        // v starts at -7 to show whether the reader writes it at all. Every non-Ok case expects 0,
        // so a refused or empty text still leaves v at 0.
        double v = -7;
        EXPECT_EQ(CitesteNumarText(c.text, v), c.rezultat) << c.text;
        EXPECT_EQ(v, c.valoare) << c.text;
    }
    // The reason given for a thousands separator must say so in words.
    EXPECT_NE(MotivNumar(NumarCitit::SeparatorMii, "1.500").find("separator de mii"),
              std::string::npos);
}

TEST(CititorCsv, SeparatorsQuotesAndEncodings) {
    struct Caz {
        const char* nume;
        std::string bytes;
        Randuri randuri;
    };
    // Trailing empty fields are dropped, and a row left with no fields disappears with the empty
    // lines. "1;2;;;" gives {"1","2"}, and ";;;" gives nothing. A first line "sep=," makes the
    // comma the separator, so "a;b,c" splits into two fields only.
    const Caz cazuri[] = {
        {"semicolon", "a;b;c\r\n1;2;3\r\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"comma, separator quoted inside",
         "CNP,Nume\n1,\"Pop, Ion\"\n",
         {{"CNP", "Nume"}, {"1", "Pop, Ion"}}},
        {"tab", "a\tb\n1\t2\n", {{"a", "b"}, {"1", "2"}}},
        {"doubled quotes and a line break inside quotes",
         "a;b\n\"x \"\"y\"\"\";\"l1\nl2\"\n",
         {{"a", "b"}, {"x \"y\"", "l1\nl2"}}},
        {"decimal comma beside ';'",
         "CNP;Venit\n1;3000,50\n2;12,5\n",
         {{"CNP", "Venit"}, {"1", "3000,50"}, {"2", "12,5"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "CNP;Nume\n1;Ștefan\n",
         {{"CNP", "Nume"}, {"1", "Ștefan"}}},
        {"Windows-1250 with cedilla letters",
         "Nume;Prenume\n\xAAtef\xE3nescu;\xDEu\xEE"
         "c\xE3\n",
         {{"Nume", "Prenume"}, {"Ştefănescu", "Ţuîcă"}}},
        {"comma-below and cedilla letters both kept",
         "Nume\nȘtefan Ştefan țară ţară\n",
         {{"Nume"}, {"Ștefan Ştefan țară ţară"}}},
        {"empty trailing columns and an empty line of separators",
         "a;b;;;\n1;2;;;\n;;;\n\n3;;;\n",
         {{"a", "b"}, {"1", "2"}, {"3"}}},
        {"a first line naming the separator", "sep=,\na;b,c\n", {{"a;b", "c"}}},
        {"UTF-16 with byte-order mark", Utf16Le("a;b\r\n1;2\r\n"), {{"a", "b"}, {"1", "2"}}},
        {"blanks around plain fields go, quoted ones stay", "a ; \" b \"\n", {{"a", " b "}}},
        {"lines ending in CR alone", "a;b\r1;2\r", {{"a", "b"}, {"1", "2"}}},
    };
    for (const Caz& c : cazuri) {
        Tabel t;
        EroareTabel e;
        // ASSERT stops the test at the first case that cannot be read, since its rows would be
        // meaningless.
        ASSERT_TRUE(CitesteCsvText(c.bytes, "t.csv", t, e)) << c.nume << ": " << e.Text();
        EXPECT_EQ(Texte(t), c.randuri) << c.nume;
    }
}

TEST(CititorCsv, CellsKnowTheirLineAndField) {
    Tabel t;
    EroareTabel e;
    ASSERT_TRUE(CitesteCsvText("titlu\n\na;\"b\nc\";d\n1;2;3\n", "t.csv", t, e)) << e.Text();
    ASSERT_EQ(t.randuri.size(), 3u);
    EXPECT_EQ(t.randuri[1].iLinie, 3);
    EXPECT_EQ(t.randuri[1].celule[2].poz, (Pozitie{4, 3})); // after a line break in quotes
    EXPECT_EQ(t.randuri[2].iLinie, 5);
    EXPECT_EQ(t.randuri[2].celule[1].poz, (Pozitie{5, 2}));
}

TEST(CititorCsv, RefusesWhatIsNoTableNamingWhereItStands) {
    struct Caz {
        const char* nume;
        std::string bytes;
        Pozitie poz;
        const char* mesaj;
    };
    // Positions are {line, field}. The archive case, which starts with a ZIP signature, is refused
    // as a whole at {0, 0}, with no line or field.
    const Caz cazuri[] = {
        {"a quote left open", "a;b\n1;\"abc\n2;3\n", {2, 2}, "ghilimelele"},
        {"text after a closing quote", "a;b\n\"x\"y;2\n", {2, 1}, "dupa ghilimelele"},
        {"bytes no UTF-8 after a UTF-8 mark",
         "\xEF\xBB\xBF"
         "a;b\n1;\xC3\x28\n",
         {2, 2},
         "nu sunt UTF-8"},
        {"a byte Windows-1250 does not have", "a;b\n1;x\x81y\n", {2, 2}, "WINDOWS-1250"},
        {"a control character", "a;b\n1;\x01\n", {2, 2}, "caracterul de control"},
        {"a workbook given as CSV", std::string("PK\x03\x04\x14\0\0\0", 8), {0, 0}, "arhiva"},
    };
    for (const Caz& c : cazuri) {
        Tabel t;
        EroareTabel e;
        EXPECT_FALSE(CitesteCsvText(c.bytes, "t.csv", t, e)) << c.nume;
        EXPECT_EQ(e.poz, c.poz) << c.nume << ": " << e.Text();
        EXPECT_NE(e.strMesaj.find(c.mesaj), std::string::npos) << c.nume << ": " << e.Text();
        // Every refusal's text starts by naming the file.
        EXPECT_EQ(e.Text().rfind("Fisierul t.csv", 0), 0u) << e.Text();
        // A refused input leaves no rows, even when lines before the fault were valid.
        EXPECT_TRUE(t.randuri.empty()) << c.nume;
    }
    Tabel t;
    EroareTabel e;
    EXPECT_FALSE(CitesteCsv(DataFile("nu-exista.csv", "tabular"), t, e));
    EXPECT_EQ(e.Text(), "Fisierul nu-exista.csv: nu poate fi deschis pentru citire");
}

TEST(Cititori, AFileOnDiskIsNamedInItsError) {
    struct Caz {
        const char* fisier;
        std::string continut;
        std::function<EroareTabel(const std::string&)> citeste;
        const char* text;
    };
    // Each reader gets a full path in a temporary folder, yet the expected text names only the
    // file's own name.
    const Caz cazuri[] = {
        {"rau.csv", "a;b\n\"x\n",
         [](const std::string& cale) {
             Tabel t;
             EroareTabel e;
             EXPECT_FALSE(CitesteCsv(cale, t, e));
             return e;
         },
         "Fisierul rau.csv, linia 2, coloana 1: ghilimelele deschise aici nu se mai inchid"},
        {"d112_rau.xml", "<declaratieUnica>\n</declaratieUnica>\n",
         [](const std::string& cale) {
             DeclaratieD112 d;
             EroareTabel e;
             EXPECT_FALSE(CitesteD112(cale, d, e));
             return e;
         },
         "Fisierul d112_rau.xml, linia 1, coloana 1: declaratia nu contine niciun asigurat"},
    };
    // The folder and the files written into it are deleted when the test ends.
    testfiles::TempDir dir;
    for (const Caz& c : cazuri) {
        testfiles::WriteFile(dir.file(c.fisier), c.continut);
        EXPECT_EQ(c.citeste(dir.file(c.fisier)).Text(), c.text);
    }
}

TEST(CititorCsv, TimesheetOfARomanianWindows) {
    Tabel t;
    EroareTabel e;
    ASSERT_TRUE(CitesteCsv(DataFile("pontaj_cp1250.csv", "tabular"), t, e)) << e.Text();
    EXPECT_EQ(t.strFisier, "pontaj_cp1250.csv");
    // The title and the totals row are also rows, so the reader keeps lines that are not persons.
    ASSERT_EQ(t.randuri.size(), 6u); // title, header, three persons, totals
    EXPECT_EQ(t.randuri[1].iLinie, 3);
    EXPECT_EQ(t.randuri[2].celule[2].strText, "Ştefănescu Ţuică");
    EXPECT_EQ(t.randuri[3].celule[2].strText, "Mîndru Ionuţ");
    // 35 fields remain because the reader drops the two empty trailing columns; the other rows are
    // not counted here.
    EXPECT_EQ(t.randuri[2].celule.size(), 35u); // the two empty trailing columns dropped
}

TEST(CititorCsv, PayrollWithMarkCommasAndANoteOnTwoLines) {
    Tabel t;
    EroareTabel e;
    ASSERT_TRUE(CitesteCsv(DataFile("stat_bom.csv", "tabular"), t, e)) << e.Text();
    // Rows have different lengths because empty trailing fields are dropped. "2.500" stays text,
    // because the reader does not interpret numbers.
    EXPECT_EQ(Texte(t),
              (Randuri{{"CNP", "Nume", "Venit brut", "Venit brut CBFS", "Observatii"},
                       {"1850101123456", "Ștefănescu, Țuică", "3000,50", "0"},
                       {"2900202123457", "Şerban Ţiţeica", "4200", "150,25", "concediu\nmedical"},
                       {"1950303123458", "Pop Ana", "2.500"}}));
    EXPECT_EQ(t.randuri[3].iLinie, 5);
}

} // namespace
