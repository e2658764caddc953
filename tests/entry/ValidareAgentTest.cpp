/*
 * Checks the agent record's validation as plain functions. VerificaProprietate judges one property
 * from its name, value and obligatory flag, and returns an empty text when it passes or the
 * message to show. ValideazaAgent checks CIF, name and county, then the properties in list order,
 * and reports only the first failure, with the field and the property's index. TextObligatorie
 * turns a stored obligatory flag into "DA" or "NU", and NumarCaractere counts characters, not
 * bytes.
 */
#include "entry/ValidareAgent.h"

#include <gtest/gtest.h>

namespace {
// This account number passes the IBAN check; the cases below change its last digit or drop a
// character, and each change makes it fail.
const char* kIban = "RO49AAAA1B31007593840000"; // a valid account number

// An agent that passes every check, so each case below can break a few fields and see which
// failure is reported. The property order matters to those cases: 0 ADRESA (obligatory), 1 CAEN, 2
// IBAN, 3 TELEFON (optional and empty).
DateAgent ValidAgent() {
    DateAgent a;
    a.strCIF = "12345678";
    a.strDenumire = "ALFA SRL";
    a.strJudet = "CLUJ";
    a.proprietati = {{"ADRESA", "STR. LUNGA 1", "DA"},
                     {"CAEN", "6201", "DA"},
                     {"IBAN", kIban, "DA"},
                     {"TELEFON", "", "NU"}};
    return a;
}
} // namespace

TEST(ValidareAgent, PropertyRules) {
    // Exactly at the 60-character limit and one past it.
    const std::string s60(60, 'x'), s61(61, 'x');
    // 60 characters with diacritics: 90 bytes, still within the 60 characters of the column.
    std::string dia60;
    for (int i = 0; i < 30; ++i)
        dia60 += "ăș";
    // An empty mesaj means the property is accepted. Rules are chosen by name in any letter case
    // (iban, caen, administrator). A missing value echoes the name as written ("Adresa"), while a
    // length message uses the upper-case name.
    struct Case {
        const char *nume, *flag;
        std::string valoare;
        const char* mesaj;
    } cases[] = {
        {"ADRESA", "DA", "", "Va rugam sa completati proprietatea: ADRESA"},
        {"Adresa", "da", "", "Va rugam sa completati proprietatea: Adresa"},
        {"ADRESA", "NU", "", ""},
        {"ADRESA", "DA", std::string(200, 'a'), ""}, // no rule of its own
        {"IBAN", "DA", kIban, ""},
        {"iban", "NU", "ro49aaaa1b31007593840000", ""},                   // any letter case
        {"IBAN", "NU", "", "Va rugam sa completati un CONT IBAN valid!"}, // optional, still checked
        {"IBAN", "DA", "", "Va rugam sa completati proprietatea: IBAN"},
        {"IBAN", "DA", "RO49AAAA1B31007593840001", "Va rugam sa completati un CONT IBAN valid!"},
        {"IBAN", "DA", "RO49AAAA1B3100759384000", "Va rugam sa completati un CONT IBAN valid!"},
        {"CAEN", "DA", "6201", ""},
        {"CAEN", "NU", "", ""},
        {"CAEN", "DA", "62011", "CAEN poate sa aiba doar 4 caractere!"},
        {"CAEN", "DA", "ABCDE", "CAEN poate sa aiba doar 4 caractere!"}, // length comes first
        {"CAEN", "DA", "12A4", "CAEN poate sa contina doar numere!"},
        {"caen", "DA", "12 4", "CAEN poate sa contina doar numere!"},
        {"COD_POSTAL", "NU", "", ""},
        {"COD_POSTAL", "NU", "4000011234", ""},
        {"COD_POSTAL", "NU", "40000112345", "COD_POSTAL poate sa aiba doar 10 caractere!"},
        {"COD_POSTAL", "NU", "40A001", "COD_POSTAL poate sa contina doar numere!"},
        {"TELEFON", "NU", std::string(20, '1'), ""},
        {"TELEFON", "NU", std::string(21, '1'), "TELEFON poate sa aiba doar 20 caractere!"},
        {"TELEFON", "NU", "+40 (264) 123-456", ""}, // not a code: any characters
        {"LOCALITATE", "DA", dia60, ""},
        {"LOCALITATE", "DA", dia60 + "a", "LOCALITATE poate sa aiba doar 60 caractere!"},
        {"EMAIL", "NU", s61, "EMAIL poate sa aiba doar 60 caractere!"},
        {"BANCA", "DA", s60, ""},
        {"BANCA", "DA", s61, "BANCA poate sa aiba doar 60 caractere!"},
        {"ADMINISTRATOR", "DA", s61, "ADMINISTRATOR poate sa aiba doar 60 caractere!"},
        {"administrator", "DA", s61, "ADMINISTRATOR poate sa aiba doar 60 caractere!"},
    };
    // The braced triple is name, value and flag, in that order.
    for (const Case& c : cases)
        EXPECT_EQ(VerificaProprietate({c.nume, c.valoare, c.flag}), c.mesaj)
            << c.nume << " / " << c.flag << " / " << c.valoare;
}

TEST(ValidareAgent, FirstFailingCheckWinsInTheUsersOrder) {
    // The base agent passes, so each failure below comes only from its own change.
    EXPECT_TRUE(ValideazaAgent(ValidAgent()).Valid());
    // iProprietate is -1 when the failing field is a top-level one, not a property.
    struct Case {
        void (*change)(DateAgent&);
        CampAgent camp;
        int iProprietate;
        const char* mesaj;
    } cases[] = {
        {[](DateAgent& a) {
             // With all three top-level fields empty, CIF is reported, because it is checked
             // first.
             a.strCIF.clear();
             a.strDenumire.clear();
             a.strJudet.clear();
         },
         CampAgent::CIF, -1, "Va rugam sa completati CIF-ul!"},
        {[](DateAgent& a) {
             // The name is checked before the county and before any property, so the empty ADRESA
             // is not the one reported.
             a.strDenumire.clear();
             a.strJudet.clear();
             a.proprietati[0].strValoare.clear();
         },
         CampAgent::Denumire, -1, "Va rugam sa completati denumirea agentului economic!"},
        {[](DateAgent& a) {
             // The county comes before the properties.
             a.strJudet.clear();
             a.proprietati[0].strValoare.clear();
         },
         CampAgent::Judet, -1, "Va rugam sa selectati un JUDET!"},
        {[](DateAgent& a) {
             // CAEN (index 1) fails before the obligatory IBAN (index 2) is found empty:
             // properties are checked in list order and the first failure wins.
             a.proprietati[1].strValoare = "12A4";
             a.proprietati[2].strValoare = "";
         },
         CampAgent::Proprietate, 1, "CAEN poate sa contina doar numere!"},
        {[](DateAgent& a) { a.proprietati[3].strValoare = std::string(21, '0'); },
         CampAgent::Proprietate, 3, "TELEFON poate sa aiba doar 20 caractere!"},
    };
    // Each case starts from a fresh valid agent, so changes do not build up from one case to the
    // next.
    for (const Case& c : cases) {
        DateAgent a = ValidAgent();
        c.change(a);
        const RezultatValidareAgent r = ValideazaAgent(a);
        EXPECT_FALSE(r.Valid()) << c.mesaj;
        EXPECT_EQ(r.camp, c.camp) << c.mesaj;
        EXPECT_EQ(r.iProprietate, c.iProprietate) << c.mesaj;
        EXPECT_EQ(r.strMesaj, c.mesaj);
    }
}

// "DA" counts in any case and with blanks around it. A number counts as "DA" when it is not zero
// ("1", "2"), and as "NU" when it is zero ("0", "00"). Anything else, the empty text included,
// counts as "NU".
TEST(ValidareAgent, ObligatoryFlagFromTheStoredText) {
    struct Case {
        const char *stocat, *flag;
    } cases[] = {{"DA", "DA"}, {"da", "DA"}, {" DA ", "DA"}, {"NU", "NU"}, {"", "NU"},
                 {"1", "DA"},  {"2", "DA"},  {"0", "NU"},    {"00", "NU"}, {"X", "NU"}};
    for (const Case& c : cases)
        EXPECT_EQ(TextObligatorie(c.stocat), c.flag) << "'" << c.stocat << "'";
    // Five diacritic letters take two bytes each in UTF-8 but count as 5.
    EXPECT_EQ(NumarCaractere("ăâîșț"), 5u);
    EXPECT_EQ(NumarCaractere(""), 0u);
}
