// The XLSX reader on workbooks made part by part: the kinds of cells a spreadsheet stores, the
// choice of sheet, and files that are cut, damaged or of another program.

#include "tabular/CititorXlsx.h"

#include "TestFiles.h"
#include "XlsxDeTest.h"

#include <gtest/gtest.h>

#include <filesystem>

using testfiles::ReadFile;
using testfiles::TempDir;
using testfiles::WriteFile;
using xlsxtest::Foaie;
using xlsxtest::Registru;

namespace {

// Shared strings by index: 0 is "CNP", 1 is a name, and 2 is a rich-text item split into runs plus
// a phonetic run. Only the runs may be joined into the text, so index 2 must read as "Ștefan".
const char* kTexteComune =
    R"(<si><t>CNP</t></si><si><t>Ştefănescu Ţuică</t></si>)"
    R"(<si><r><t>Ște</t></r><r><rPr/><t>fan</t></r><rPh><t>x</t></rPh></si>)";

// A header of texts and date serials, and a row of every kind of value.
const char* kRanduri =
    R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>Nume</t></is></c>)"
    R"(<c r="C1" s="1"><v>45352</v></c><c r="D1" s="2"><v>45353</v></c>)"
    R"(<c r="E1" t="d"><v>2024-03-03T00:00:00</v></c></row>)"
    R"(<row r="3"><c r="A3"><v>1850101123456</v></c><c r="B3" t="s"><v>2</v></c>)"
    R"(<c r="C3"><v>8</v></c><c r="D3" t="str"><f>IF(1,"X")</f><v>X</v></c>)"
    R"(<c r="F3" s="3"><v>3000.5</v></c><c r="G3" t="b"><v>1</v></c><c r="H3" t="e"><v>#N/A</v></c>)"
    R"(<c r="I3" s="4"><v>12.25</v></c><c r="J3" s="5"/></row>)"
    R"(<row r="4"><c r="A4" t="inlineStr"><is><r><t>Pop </t></r><r><t>A&amp;B &#x218;</t></r></is></c></row>)";

// One expected cell: type, text, number and date as yyyymmdd. The number is compared only for
// cells that are neither text nor empty.
struct Asteptat {
    Celula::Tip tip;
    std::string text;
    double numar;
    int data;
};

std::string Scrie(const TempDir& dir, const Registru& reg, const std::string& nume = "r.xlsx") {
    const std::string cale = dir.file(nume);
    reg.Scrie(cale);
    return cale;
}

// The sheet has rows 1, 3 and 4, so the table holds three rows and keeps the sheet's line in
// iLinie. Inside a row, the missing column E becomes an empty placeholder so later columns keep
// their index. J3 has a style but no value and adds no cell, since row two is expected to hold
// exactly nine.
TEST(CititorXlsx, CellsAsTheSpreadsheetStoresThem) {
    TempDir dir;
    const std::string cale = Scrie(dir, Registru({{"Pontaj", Foaie(kRanduri)}}, kTexteComune));
    Tabel t;
    EroareTabel e;
    ASSERT_TRUE(CitesteXlsx(cale, "", t, e)) << e.Text();
    EXPECT_EQ(t.strFoaie, "Pontaj");
    ASSERT_EQ(t.randuri.size(), 3u);
    using T = Celula::Tip;
    // Serial 45352 with a custom date format reads as 20240301, 45353 with style 2 as 20240302,
    // and the typed date in E1 as serial 45354, 20240303.
    const std::vector<std::vector<Asteptat>> asteptat = {
        {{T::Text, "CNP", 0, 0},
         {T::Text, "Nume", 0, 0},
         {T::Data, "", 45352, 20240301},  // a format of its own shows a date
         {T::Data, "", 45353, 20240302},  // the built-in date format 14
         {T::Data, "", 45354, 20240303}}, // a cell of date type
        {{T::Numar, "", 1850101123456, 0},
         {T::Text, "Ștefan", 0, 0}, // rich text runs, without the phonetic run
         {T::Numar, "", 8, 0},
         {T::Text, "X", 0, 0}, // the value a formula last gave
         {T::Gol, "", 0, 0},   // column E left out of the row
         {T::Numar, "", 3000.5, 0},
         {T::Numar, "", 1, 0},
         {T::Text, "#N/A", 0, 0},
         {T::Numar, "", 12.25, 0}}, // "lei" between quotes is no date
        {{T::Text, "Pop A&B Ș", 0, 0}},
    };
    for (std::size_t r = 0; r < asteptat.size(); ++r) {
        ASSERT_EQ(t.randuri[r].celule.size(), asteptat[r].size()) << "row " << r;
        for (std::size_t c = 0; c < asteptat[r].size(); ++c) {
            const Celula& cel = t.randuri[r].celule[c];
            const Asteptat& a = asteptat[r][c];
            EXPECT_EQ(cel.tip, a.tip) << r << "," << c;
            EXPECT_EQ(cel.strText, a.text) << r << "," << c;
            // Text and empty cells leave fNumar unchecked.
            if (a.tip != T::Text && a.tip != T::Gol) {
                EXPECT_EQ(cel.fNumar, a.numar) << r << "," << c;
            }
            EXPECT_EQ(cel.iData, a.data) << r << "," << c;
        }
    }
    EXPECT_EQ(t.randuri[1].iLinie, 3);
    // Index 4 is the placeholder for column E, at {3,5}; index 5 is F3 at {3,6}, so positions
    // follow the sheet's columns and not the order cells appear in.
    EXPECT_EQ(t.randuri[1].celule[4].poz, (Pozitie{3, 5}));
    EXPECT_EQ(t.randuri[1].celule[5].poz, (Pozitie{3, 6}));
}

// The last Registru argument selects the 1904 date system. There, serial 43890 is 20240301, while
// the 1900 system needs 45352; the two differ by 1462 days.
TEST(CititorXlsx, DatesOfThe1904System) {
    TempDir dir;
    const std::string cale =
        Scrie(dir, Registru({{"S", Foaie(R"(<row r="1"><c r="A1" s="1"><v>43890</v></c></row>)")}},
                            "", true));
    Tabel t;
    EroareTabel e;
    ASSERT_TRUE(CitesteXlsx(cale, "", t, e)) << e.Text();
    EXPECT_EQ(t.randuri.at(0).celule.at(0).iData, 20240301);
}

// Sheets are listed in workbook order. "STAT" still finds "Stat", so the name match ignores case,
// and strFoaie reports the name as stored. B2 lands at index 1 because column A is kept as an
// empty slot.
TEST(CititorXlsx, SheetByNameAndTheListOfSheets) {
    TempDir dir;
    const std::string cale =
        Scrie(dir, Registru({{"Pontaj", Foaie(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")},
                             {"Stat", Foaie(R"(<row r="2"><c r="B2"><v>2</v></c></row>)")}}));
    std::vector<std::string> foi;
    EroareTabel e;
    ASSERT_TRUE(ListeazaFoiXlsx(cale, foi, e)) << e.Text();
    EXPECT_EQ(foi, (std::vector<std::string>{"Pontaj", "Stat"}));
    Tabel t;
    ASSERT_TRUE(CitesteXlsx(cale, "STAT", t, e)) << e.Text();
    EXPECT_EQ(t.strFoaie, "Stat");
    EXPECT_EQ(t.randuri.at(0).celule.at(1).fNumar, 2);
    EXPECT_FALSE(CitesteXlsx(cale, "Salarii", t, e));
    // The message names the file by its file name, not its full path.
    EXPECT_EQ(e.Text(), "Fisierul r.xlsx: nu are foaia \"Salarii\"");
}

// Every case must fail with a message that begins with "Fisierul" and the file name, and must
// leave no rows. Faults of the whole file report position {0,0}; faults inside the sheet report
// their cell.
TEST(CititorXlsx, RefusesCutDamagedAndForeignFiles) {
    TempDir dir;
    const std::string bun =
        Scrie(dir, Registru({{"S", Foaie(kRanduri)}}, kTexteComune), "bun.xlsx");
    const std::string continut = ReadFile(bun);

    // A default workbook with the workbook part removed and a word-processing part added. This
    // gives a well-formed archive that holds no workbook.
    Registru document;
    document.parti.erase("xl/workbook.xml");
    document.parti["word/document.xml"] = "<document/>";

    struct Caz {
        const char* nume;
        std::function<std::string()> fa; // makes the file, returns its path
        Pozitie poz;
        const char* mesaj;
    };
    const Caz cazuri[] = {
        {"cut in half",
         [&] {
             // Half of a valid workbook's bytes, so the archive itself is broken.
             WriteFile(dir.file("taiat.xlsx"), continut.substr(0, continut.size() / 2));
             return dir.file("taiat.xlsx");
         },
         {0, 0},
         "taiat sau deteriorat"},
        {"a CSV under an .xlsx name",
         [&] {
             WriteFile(dir.file("csv.xlsx"), "CNP;Nume\n1;A\n");
             return dir.file("csv.xlsx");
         },
         {0, 0},
         "nu este un fisier XLSX"},
        {"an archive of another program",
         [&] { return Scrie(dir, document, "doc.xlsx"); },
         {0, 0},
         "nu contine un registru XLSX"},
        {"a sheet cut inside its rows",
         [&] {
             const std::string f = Foaie(kRanduri);
             // The sheet is cut just before row 4. The error is reported at {3,10}, which is J3,
             // the last cell read before the cut.
             return Scrie(dir, Registru({{"S", f.substr(0, f.find("<row r=\"4\""))}}, kTexteComune),
                          "foaie.xlsx");
         },
         {3, 10},
         "pare taiat"},
        {"a shared string that does not exist",
         [&] {
             // Index 9 is past the three shared strings. The error points at C2, {2,3}, and quotes
             // the index.
             return Scrie(
                 dir,
                 Registru({{"S", Foaie(R"(<row r="2"><c r="C2" t="s"><v>9</v></c></row>)")}},
                          kTexteComune),
                 "sst.xlsx");
         },
         {2, 3},
         "textul comun \"9\""},
        {"a value far past any import table",
         [&] {
             // XFD is column 16384, reported as {1,16384}; it lies past the last column the reader
             // accepts.
             return Scrie(dir,
                          Registru({{"S", Foaie(R"(<row r="1"><c r="XFD1"><v>1</v></c></row>)")}}),
                          "lat.xlsx");
         },
         {1, 16384},
         "dincolo de coloana"},
        {"a document type declaration",
         [&] {
             // A DOCTYPE with an entity declaration placed before the sheet is refused as a
             // whole-file fault, without a cell position.
             return Scrie(dir, Registru({{"S", "<!DOCTYPE x [<!ENTITY a \"b\">]>" + Foaie("")}}),
                          "dtd.xlsx");
         },
         {0, 0},
         "declaratie de tip"},
        {"no file", [&] { return dir.file("lipsa.xlsx"); }, {0, 0}, "nu poate fi deschis"},
    };
    for (const Caz& c : cazuri) {
        const std::string cale = c.fa();
        Tabel t;
        EroareTabel e;
        EXPECT_FALSE(CitesteXlsx(cale, "", t, e)) << c.nume;
        EXPECT_EQ(e.poz, c.poz) << c.nume << ": " << e.Text();
        EXPECT_NE(e.strMesaj.find(c.mesaj), std::string::npos) << c.nume << ": " << e.Text();
        // rfind with start 0 returns 0 only when the text begins with the given prefix.
        EXPECT_EQ(e.Text().rfind("Fisierul " + std::filesystem::path(cale).filename().string(), 0),
                  0u)
            << e.Text();
        EXPECT_TRUE(t.randuri.empty()) << c.nume;
    }
}

} // namespace
