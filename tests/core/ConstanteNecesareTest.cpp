// Which constants a month needs and which it lacks: named exactly, each constant and month once.
#include "core/ConstanteNecesare.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {
// Constants of a few months; anything else is missing (-1), as the constants list says.
ValoareConstanta Din(std::map<std::tuple<std::string, int, int>, double> values) {
    // A month and constant absent from the map read as -1.0, which ConstanteLipsa counts as
    // missing.
    return [values](const std::string& cs, int an, int ln) {
        auto it = values.find({cs, an, ln});
        return it == values.end() ? -1.0 : it->second;
    };
}

// Each entry becomes code@YYYYMM plus a space, for example SMN for October 2013 gives "SMN@201310
// ".
std::string Text(const std::vector<ConstantaLuna>& list) {
    std::string out;
    for (const ConstantaLuna& c : list)
        out += c.strCS + "@" + std::to_string(c.iAn * 100 + c.iLuna) + " ";
    return out;
}

// These are the five constants of the working month, which every expected text begins with.
const char* const kCele5 = "ISR@202611 SMB@202611 SMN@202611 PROC_ANGAJATOR@202611 "
                           "ZILELUC@202611 ";
} // namespace

TEST(ConstanteNecesare, WhatEachConventionAdds) {
    struct Case {
        const char* what;
        std::vector<ConventieLuna> conventii;
        std::string expected; // beyond the five of the month
    } cases[] = {
        {"no conventions", {}, ""},
        {"Art. 80, Art. 85, Law 72 read the month's ISR only",
         {{13, "A", "2025-01-01", "2013-10-05"},
          {14, "A", "2025-01-01", "2013-10-05"},
          {23, "A", "2025-01-01", "2013-10-05"}},
         ""},
        {"TIP_MA 22 reads SMN of the hiring month, named once for two persons",
         {{22, "", "2025-01-01", "2013-10-05"}, {22, "", "2026-02-01", "2013-10-28"}},
         "SMN@201310 "},
        {"hired in the working month: nothing more", {{22, "", "", "2026-11-03"}}, ""},
        {"Art. 85 D or E started before 14 October 2008: SMB of the start month",
         {{14, "d", "2008-10-13", ""}, {14, "E", "2008-10-14", ""}, {14, "C", "2007-01-01", ""}},
         "SMB@200810 "},
        {"an unreadable hiring date names no month", {{22, "", "", ""}}, ""},
    };
    // Duplicates collapse: two persons hired in October 2013 give one SMN@201310. A hiring in
    // November 2026 adds nothing beyond the five. Art. 85 "d" matches regardless of case.
    for (const Case& c : cases)
        EXPECT_EQ(Text(ConstanteNecesare(2026, 11, c.conventii)), kCele5 + c.expected) << c.what;
}

TEST(ConstanteNecesare, MissingOnesAndTheirMessage) {
    // Both persons were hired in October 2013, so that month's SMN is named once.
    const std::vector<ConventieLuna> conventii = {{22, "", "2025-01-01", "2013-10-05"},
                                                  {22, "", "2025-01-01", "2013-10-20"}};
    // The working month complete, the hiring month without SMN though it has other constants.
    auto valori = Din({{{"ISR", 2026, 11}, 500},
                       {{"SMB", 2026, 11}, 4050},
                       {{"SMN", 2026, 11}, 5000},
                       {{"PROC_ANGAJATOR", 2026, 11}, 0.5},
                       {{"ZILELUC", 2026, 11}, 20},
                       {{"ISR", 2013, 10}, 500}});
    // ISR being defined for October 2013 does not make up for SMN missing there.
    const auto lipsa = ConstanteLipsa(ConstanteNecesare(2026, 11, conventii), valori);
    EXPECT_EQ(Text(lipsa), "SMN@201310 ");
    EXPECT_EQ(MesajConstanteLipsa(2026, 11, lipsa),
              "Calculul lunii 11.2026 are nevoie de constante de sistem care nu sunt definite:\n"
              "  luna 10.2013: SMN\n"
              "Introduceti-le din Nomenclatoare > Constante Sistem: alegeti luna, completati "
              "valorile si apasati Salveaza.");

    // Nothing at all: the working month's five on one line, then the hiring month.
    const std::string all = MesajConstanteLipsa(
        2026, 11, ConstanteLipsa(ConstanteNecesare(2026, 11, conventii), Din({})));
    // The working month comes first, with its constants in the order of the five, and then the
    // hiring month.
    EXPECT_NE(all.find("\n  luna 11.2026: ISR, SMB, SMN, PROC_ANGAJATOR, ZILELUC\n  luna "
                       "10.2013: SMN\n"),
              std::string::npos)
        << all;
    // The message must not mention restarting the program.
    EXPECT_EQ(all.find("repornir"), std::string::npos);
    // An empty list gives an empty message.
    EXPECT_EQ(MesajConstanteLipsa(2026, 11, {}), "");
}
