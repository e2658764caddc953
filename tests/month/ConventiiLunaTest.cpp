// The conventions of a month: the document of a convention found by its measure number.
#include "month/ConventiiLuna.h"

#include <gtest/gtest.h>

namespace {

// Builds a convention record with only the four slots these tests read: CNP, measure id, document
// number and document date.
std::unique_ptr<__tagDATECONVENTIIANGAJATOR> Record(const std::string& cnp, const std::string& idMa,
                                                    const std::string& docNr,
                                                    const std::string& docData) {
    auto r = std::make_unique<__tagDATECONVENTIIANGAJATOR>();
    (*r)[slot::CNP] = cnp;
    (*r)[slot::ID_MA] = idMa;
    (*r)[slot::DOC_NR] = docNr;
    (*r)[slot::DOC_DATA] = docData;
    return r;
}

} // namespace

TEST(ConventiiLuna, DocumentOfAConvention) {
    month::ConventiiLuna c;
    std::string nr = "old", data = "old";
    // A miss still clears both out parameters: "old" goes in, empty strings come out.
    EXPECT_FALSE(c.GetDocument("900040", nr, data)); // no conventions yet
    EXPECT_EQ(nr, "");
    EXPECT_EQ(data, "");

    c.Add(Record("1", "900040", "40/2023", "2023-05-25"));
    c.Add(Record("1", "A7", "7", ""));
    // A second record whose measure id differs from "A7" only by letter case, so the "a7" case
    // below shows that the first match answers.
    c.Add(Record("2", "a7", "second", "2024-01-01"));
    struct {
        const char *szIdMa, *szNr, *szData;
        bool bFound;
    } const cases[] = {{"900040", "40/2023", "2023-05-25", true},
                       {"a7", "7", "", true}, // the first, ignoring letter case
                       {"90004", "", "", false},
                       {"", "", "", false}};
    for (const auto& k : cases) {
        // Reset before each case so that a cleared value on a miss cannot be left over from the
        // previous case.
        nr = data = "old";
        EXPECT_EQ(c.GetDocument(k.szIdMa, nr, data), k.bFound) << k.szIdMa;
        EXPECT_EQ(nr, k.szNr) << k.szIdMa;
        EXPECT_EQ(data, k.szData) << k.szIdMa;
    }
}

TEST(ConventiiLuna, APersonIsFoundByKeyInAnyOrderAndTheFirstOfAKeyAnswers) {
    month::ConventiiLuna c;
    // Keys with a repeat ("11"), a case variant ("k2", "K2") and an empty one; "K2" answers record
    // 1 and "" answers none, even though record 3 has an empty CNP.
    for (const char* cnp : {"11", "k2", "11", "", "33", "K2"})
        c.Add(Record(cnp, "", "", ""));
    // Asked in list order (as stored rows come back), out of order, and again.
    struct {
        const char* szCheie;
        int iRecord; // -1: none
    } const cases[] = {{"11", 0}, {"k2", 1}, {"11", 0},  {"", -1},  {"33", 4}, {"K2", 1},
                       {"33", 4}, {"11", 0}, {"44", -1}, {"k2", 1}, {"K2", 1}, {"11", 0}};
    // Find hands back the stored record itself, compared by address with Record(i).
    for (const auto& k : cases)
        EXPECT_EQ(c.Find(k.szCheie), k.iRecord < 0 ? nullptr : &c.Record(k.iRecord)) << k.szCheie;
}
