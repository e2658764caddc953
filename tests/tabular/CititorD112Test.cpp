// The D112 reader: a person's B1 rows summed, the month declared, and documents it refuses.

#include "tabular/CititorD112.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

using testfiles::DataFile;
using testfiles::ReadFile;

namespace {

std::string Document(const std::string& asigurati,
                     const std::string& decl = R"(<?xml version="1.0" encoding="UTF-8"?>)") {
    return decl + "\n<declaratieUnica luna_r=\"3\" an_r=\"2024\">\n" + asigurati +
           "</declaratieUnica>\n";
}

// The first person in d112.xml has two B1 rows whose amounts are added into one entry. Two norms
// of 4 give fNorma 8. The other two people are checked only for a name, an income, hours and a
// norm.
TEST(CititorD112, SumsEachPersonsRows) {
    DeclaratieD112 d;
    EroareTabel e;
    ASSERT_TRUE(CitesteD112(DataFile("d112.xml", "tabular"), d, e)) << e.Text();
    EXPECT_EQ(d.iAn, 2024);
    EXPECT_EQ(d.iLuna, 3);
    ASSERT_EQ(d.asigurati.size(), 3u);
    const AsiguratD112& a = d.asigurati[0];
    EXPECT_EQ(a.strCnp, "1850101123456");
    EXPECT_EQ(a.strNume, "Ştefănescu Ţuică");
    EXPECT_EQ(a.iRanduri, 2); // two part-time contracts of four hours
    EXPECT_EQ(a.fVenit, 3000);
    EXPECT_EQ(a.fOre, 164);
    EXPECT_EQ(a.fNorma, 8);
    EXPECT_EQ(a.poz, (Pozitie{6, 3}));
    EXPECT_EQ(d.asigurati[1].strNume, "Mîndru Ionuț");
    EXPECT_EQ(d.asigurati[1].fVenit, 4200);
    EXPECT_EQ(d.asigurati[2].fOre, 120);
    EXPECT_EQ(d.asigurati[2].fNorma, 6);
}

// Two asigurat elements share one cnpAsig and must merge into the entry at the first one's place.
// Income is 100 + 50.5 = 150.5, hours are 8 + 4 = 12 and the row count is 2. The second occurrence
// carries no name, and the merge still happens.
TEST(CititorD112, APersonListedTwiceIsOnePerson) {
    DeclaratieD112 d;
    EroareTabel e;
    const std::string text = Document(
        R"(<asigurat cnpAsig="1850101123456" numeAsig="Pop" prenAsig="Ion"><asiguratB1 B1_4="8" B1_5="100" B1_6="8"/></asigurat>)"
        R"(<asigurat cnpAsig="2900202123457" numeAsig="Ene"/>)"
        R"(<asigurat cnpAsig="1850101123456"><asiguratB1 B1_4="8" B1_5="50.5" B1_6="4"/></asigurat>)");
    ASSERT_TRUE(CitesteD112Text(text, "d.xml", d, e)) << e.Text();
    ASSERT_EQ(d.asigurati.size(), 2u);
    EXPECT_EQ(d.asigurati[0].fVenit, 150.5);
    EXPECT_EQ(d.asigurati[0].fOre, 12);
    EXPECT_EQ(d.asigurati[0].iRanduri, 2);
    EXPECT_EQ(d.asigurati[1].strNume, "Ene");
    // A person with no asiguratB1 row is still kept, with zero rows counted.
    EXPECT_EQ(d.asigurati[1].iRanduri, 0);
}

// NumeD112 sets which attribute each amount is read from. Pointing szVenit at B1_10 still gives
// 3000 on this file. Pointing szOre at B1_15 makes the hours field sum that attribute instead,
// giving 41.
TEST(CititorD112, TheNamesReadComeFromOneTable) {
    NumeD112 nume;
    nume.szVenit = "B1_10";
    DeclaratieD112 d;
    EroareTabel e;
    ASSERT_TRUE(CitesteD112(DataFile("d112.xml", "tabular"), d, e, nume)) << e.Text();
    EXPECT_EQ(d.asigurati[0].fVenit, 3000);
    nume.szOre = "B1_15";
    ASSERT_TRUE(CitesteD112(DataFile("d112.xml", "tabular"), d, e, nume)) << e.Text();
    EXPECT_EQ(d.asigurati[0].fOre, 41); // days worked, summed
}

// The declaration names windows-1250, so the reader must convert the single-byte name to the UTF-8
// text compared below rather than take the bytes as they are.
TEST(CititorD112, Windows1250AsDeclared) {
    DeclaratieD112 d;
    EroareTabel e;
    const std::string text =
        Document("<asigurat cnpAsig=\"1850101123456\" numeAsig=\"\xAAtef\xE3nescu\"/>",
                 R"(<?xml version="1.0" encoding="windows-1250"?>)");
    ASSERT_TRUE(CitesteD112Text(text, "d.xml", d, e)) << e.Text();
    EXPECT_EQ(d.asigurati.at(0).strNume, "Ştefănescu");
}

TEST(CititorD112, RefusesWhatIsNoDeclarationNamingWhereItStands) {
    const std::string fixture = ReadFile(DataFile("d112.xml", "tabular"));
    // Dropping the last 60 bytes leaves the root unclosed. The error is expected on the cut text's
    // last line, counted as its newlines plus one.
    const std::string taiat = fixture.substr(0, fixture.size() - 60);
    const int iLiniiTaiat = static_cast<int>(std::count(taiat.begin(), taiat.end(), '\n')) + 1;
    struct Caz {
        const char* nume;
        std::string text;
        Pozitie poz;
        const char* mesaj;
    };
    const Caz cazuri[] = {
        {"cut short", taiat, {iLiniiTaiat, 0}, "pare taiat"},
        {"another document",
         "<exportKRENO><asigurat/></exportKRENO>",
         {1, 1},
         "nu este o declaratie D112"},
        {"an income that is no number",
         Document("<asigurat cnpAsig=\"1\">\n  <asiguratB1 B1_5=\"1.500,00\"/></asigurat>"),
         {4, 3},
         "B1_5"},
        {"a person without CNP", Document("<asigurat numeAsig=\"Pop\"/>"), {3, 1}, "cnpAsig"},
        {"nobody insured", Document(""), {2, 1}, "niciun asigurat"},
    };
    for (const Caz& c : cazuri) {
        DeclaratieD112 d;
        EroareTabel e;
        EXPECT_FALSE(CitesteD112Text(c.text, "d.xml", d, e)) << c.nume;
        // Column 0 in a case means only the line is compared, because the exact column of a
        // truncation is not pinned down.
        if (c.poz.iColoana == 0)
            EXPECT_EQ(e.poz.iLinie, c.poz.iLinie) << c.nume << ": " << e.Text();
        else
            EXPECT_EQ(e.poz, c.poz) << c.nume << ": " << e.Text();
        EXPECT_NE(e.strMesaj.find(c.mesaj), std::string::npos) << c.nume << ": " << e.Text();
        // A refused document must leave no persons read before the fault.
        EXPECT_TRUE(d.asigurati.empty()) << c.nume;
    }
}

} // namespace
