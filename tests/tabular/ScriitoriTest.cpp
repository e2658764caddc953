// The writers: a table written as XLSX or CSV and read back gives the same cells, and a write
// that fails leaves the file that stood there as it was.

#include "tabular/CititorCsv.h"
#include "tabular/CititorXlsx.h"
#include "tabular/NumarText.h"
#include "tabular/ScriitorCsv.h"
#include "tabular/ScriitorXlsx.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <zip.h>

using testfiles::ReadFile;
using testfiles::TempDir;
using testfiles::WriteFile;

namespace {

// The sheet mixes cell kinds that stress both writers: a header with a line break, diacritics in
// comma and cedilla forms, a text with separator, quotes and newline, a padded text, a negative
// number, a 13-digit number, an empty cell and a date.
FoaieScrisa Pontaj() {
    FoaieScrisa f;
    f.strNume = "Pontaj";
    f.antet = {"CNP", "Nume", "Nr ore\nnorma", "Venit brut", "Data", "Observatii"};
    f.randuri = {
        {Celula::FromText("1850101123456"), Celula::FromText("Ștefănescu Ţuică ăîâ ȘȚ ŞŢ"),
         Celula::FromNumar(8), Celula::FromNumar(3000.5), Celula::FromData(20240301),
         Celula::FromText("a;b \"c\"\nd")},
        {Celula::FromText("2900202123457"), Celula::FromText(" Pop "), Celula::FromNumar(-4),
         Celula::FromNumar(1850101123456), Celula{}, Celula::FromText("X")},
    };
    return f;
}

// The sheet part of a written workbook.
std::string ParteFoaie(const std::string& cale) {
    // Opens the archive read-only and reads the first sheet's entry in 4096-byte chunks. If the
    // archive or the entry cannot be opened, it returns an empty string; zip_discard closes the
    // archive without writing it.
    zip_t* za = zip_open(cale.c_str(), ZIP_RDONLY, nullptr);
    zip_file_t* f = za ? zip_fopen(za, "xl/worksheets/sheet1.xml", 0) : nullptr;
    std::string out;
    char buf[4096];
    for (zip_int64_t n; f && (n = zip_fread(f, buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    if (f)
        zip_fclose(f);
    if (za)
        zip_discard(za);
    return out;
}

TEST(ScriitorXlsx, ReadBackGivesTheSameCells) {
    const FoaieScrisa f = Pontaj();
    // Both memory modes must read back as the header row plus the two rows, each cell keeping its
    // type, display text, number and date.
    for (const bool bMemorieConstanta : {false, true}) {
        TempDir dir;
        const std::string cale = dir.file("pontaj.xlsx");
        std::string err;
        ASSERT_TRUE(ScrieXlsx(cale, f, err, OptiuniXlsx{bMemorieConstanta})) << err;
        // Texts in the shared list, or (constant memory) inline in the sheet: both kinds read.
        EXPECT_EQ(ParteFoaie(cale).find("inlineStr") != std::string::npos, bMemorieConstanta);
        Tabel t;
        EroareTabel e;
        ASSERT_TRUE(CitesteXlsx(cale, "", t, e)) << e.Text();
        EXPECT_EQ(t.strFoaie, "Pontaj");
        ASSERT_EQ(t.randuri.size(), 3u);
        for (std::size_t c = 0; c < f.antet.size(); ++c)
            EXPECT_EQ(t.randuri[0].celule.at(c).strText, f.antet[c]);
        for (std::size_t r = 0; r < f.randuri.size(); ++r) {
            const std::vector<Celula>& scris = f.randuri[r];
            const std::vector<Celula>& citit = t.randuri[r + 1].celule;
            ASSERT_EQ(citit.size(), scris.size()) << r;
            for (std::size_t c = 0; c < scris.size(); ++c) {
                EXPECT_EQ(citit[c].tip, scris[c].tip) << r << "," << c;
                EXPECT_EQ(citit[c].Afisare(), scris[c].Afisare()) << r << "," << c;
                EXPECT_EQ(citit[c].fNumar, scris[c].fNumar) << r << "," << c;
                EXPECT_EQ(citit[c].iData, scris[c].iData) << r << "," << c;
            }
        }
    }
}

// The CSV layout is a UTF-8 BOM, ";" between fields, a decimal comma, dd.mm.yyyy dates and CRLF
// line ends. Fields with a separator, a quote, a newline or edge spaces are quoted, with inner
// quotes doubled. An empty cell is nothing between separators, and 1850101123456 is written in
// full.
TEST(ScriitorCsv, RomanianSpreadsheetLayoutReadBackToTheSameValues) {
    const FoaieScrisa f = Pontaj();
    const std::string text = TextCsv(f);
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF"
                         "CNP;Nume;\"Nr ore\nnorma\";Venit brut;",
                         0),
              0u);
    EXPECT_NE(text.find(";8;3000,5;01.03.2024;\"a;b \"\"c\"\"\nd\"\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(";\" Pop \";-4;1850101123456;;X\r\n"), std::string::npos) << text;

    TempDir dir;
    const std::string cale = dir.file("pontaj.csv");
    std::string err;
    ASSERT_TRUE(ScrieCsv(cale, f, err)) << err;
    // ScrieCsv must write exactly the bytes TextCsv returns.
    EXPECT_EQ(ReadFile(cale), text);
    Tabel t;
    EroareTabel e;
    ASSERT_TRUE(CitesteCsv(cale, t, e)) << e.Text();
    ASSERT_EQ(t.randuri.size(), 3u);
    for (std::size_t c = 0; c < f.antet.size(); ++c)
        EXPECT_EQ(t.randuri[0].celule.at(c).strText, f.antet[c]);
    for (std::size_t r = 0; r < f.randuri.size(); ++r)
        for (std::size_t c = 0; c < f.randuri[r].size(); ++c) {
            const Celula& scris = f.randuri[r][c];
            // La returns null for a cell the row does not have, which is allowed only where the
            // written cell was empty.
            const Celula* citit = t.randuri[r + 1].La(static_cast<int>(c));
            ASSERT_TRUE(citit || scris.Goala()) << r << "," << c;
            // Numbers come back as text and are parsed with CitesteNumarText, so "3000,5" must
            // yield 3000.5 again.
            if (scris.tip == Celula::Tip::Numar) {
                double v = 0;
                ASSERT_EQ(CitesteNumarText(citit->strText, v), NumarCitit::Ok) << citit->strText;
                EXPECT_EQ(v, scris.fNumar);
            } else if (citit) {
                EXPECT_EQ(citit->strText, scris.Afisare()) << r << "," << c;
            }
        }
}

// A text of 40000 characters makes the XLSX write fail. The old content "vechi" must remain, the
// directory must hold only that file, and the error must start with the full path.
TEST(Scriitori, AFailedWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string cale = dir.file("stat.xlsx");
    WriteFile(cale, "vechi");
    FoaieScrisa f = Pontaj();
    f.randuri[0][1] = Celula::FromText(std::string(40000, 'a')); // past a cell's 32,767
    std::string err;
    EXPECT_FALSE(ScrieXlsx(cale, f, err));
    EXPECT_EQ(err.rfind("Fisierul " + cale + " nu a putut fi scris: ", 0), 0u) << err;
    EXPECT_EQ(ReadFile(cale), "vechi");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"stat.xlsx"}); // no temporary file left

    // Writing into a directory that does not exist fails and names the path. Writing onto a
    // directory fails with "este un dosar".
    EXPECT_FALSE(ScrieCsv(dir.file("lipsa/stat.csv"), f, err));
    EXPECT_NE(err.find("lipsa/stat.csv"), std::string::npos) << err;
    EXPECT_FALSE(ScrieCsv(dir.path().string(), f, err));
    EXPECT_NE(err.find("este un dosar"), std::string::npos) << err;
}

// The characters []/:*? become "_", an empty name becomes "Foaie1" and enclosing apostrophes are
// dropped. Names are cut to 31 characters, counted as characters rather than bytes, as the
// diacritic case shows.
TEST(ScriitorXlsx, SheetNamesTheSpreadsheetAccepts) {
    struct Caz {
        std::string nume, asteptat;
    };
    for (const Caz& c :
         {Caz{"Stat [martie]/2024: plata*?", "Stat _martie__2024_ plata__"}, Caz{"", "Foaie1"},
          Caz{"'Pontaj'", "Pontaj"},
          Caz{"Ștefănescu Ţuică și încă 12345678901", "Ștefănescu Ţuică și încă 123456"}}) {
        TempDir dir;
        FoaieScrisa f;
        f.strNume = c.nume;
        f.antet = {"A"};
        std::string err;
        ASSERT_TRUE(ScrieXlsx(dir.file("a.xlsx"), f, err)) << err;
        std::vector<std::string> foi;
        EroareTabel e;
        ASSERT_TRUE(ListeazaFoiXlsx(dir.file("a.xlsx"), foi, e)) << e.Text();
        EXPECT_EQ(foi, std::vector<std::string>{c.asteptat}) << c.nume;
    }
}

} // namespace
