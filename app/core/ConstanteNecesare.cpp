/*
 * Works out which system constants a month's settlement reads and which of them have no value,
 * then words the message that tells the user what to enter. CitesteConventiiLuna reads the
 * employer's conventions ending on or after the month's first day into ConventieLuna records, with
 * dates as "YYYY-MM-DD" text. ConstanteNecesare joins the month's five constants with those that
 * ConstanteConventii derives from those dates. ConstanteLipsa filters the result through a lookup
 * the caller supplies, and MesajConstanteLipsa groups what remains by month. Duplicates are
 * dropped by a linear search that keeps the first place of each.
 */
#include "core/ConstanteNecesare.h"

#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/Lists.h"
#include "core/ValueFunctions.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Year, month and day of a "YYYY-MM-DD" text read by position, as the tables read dates; a
// part that is missing reads 0.
struct Zi {
    int iAn = 0, iLuna = 0, iZi = 0;
};
Zi CitesteZi(const std::string& s) {
    // Parts are read by fixed position: offsets 0, 5 and 8 with lengths 4, 2 and 2. "2009-03-05"
    // gives 2009, 3 and 5. A text shorter than a part's offset, such as the empty text of a
    // missing date, gives 0 for that part.
    auto part = [&](size_t pos, size_t len) {
        return s.size() > pos ? std::atoi(s.substr(pos, len).c_str()) : 0;
    };
    return {part(0, 4), part(5, 2), part(8, 2)};
}

// The search uses the defaulted ==, so each code, year and month is kept once, at its first place.
void AdaugaO(std::vector<ConstantaLuna>& lista, ConstantaLuna c) {
    if (std::find(lista.begin(), lista.end(), c) == lista.end())
        lista.push_back(std::move(c));
}

} // namespace

std::vector<ConstantaLuna> ConstanteConventii(const std::vector<ConventieLuna>& conventii) {
    std::vector<ConstantaLuna> out;
    for (const ConventieLuna& c : conventii) {
        // A convention without a readable date names no month one could enter constants
        // for; its table tells why its amount stays empty.
        if (c.iTipMA == 22) {
            const Zi ang = CitesteZi(c.strDataAng);
            // A missing or malformed hiring date fails this check and adds nothing.
            if (ang.iAn > 0 && ang.iLuna >= 1 && ang.iLuna <= 12)
                AdaugaO(out, {"SMN", ang.iAn, ang.iLuna});
        } else if (c.iTipMA == 14 && (core::EqualsNoCase(c.strCategorie, "D") ||
                                      core::EqualsNoCase(c.strCategorie, "E"))) {
            const Zi start = CitesteZi(c.strDataStart);
            // The date is packed as year*10000 + month*100 + day to compare with kDataArt85SMB. A
            // start on 2008-10-13 gives 20081013, which is below it, so SMB of that start month is
            // needed. A start on 2008-10-14 is not below it and adds nothing.
            if (start.iAn > 0 && start.iLuna >= 1 && start.iLuna <= 12 &&
                start.iAn * 10000 + start.iLuna * 100 + start.iZi < kDataArt85SMB)
                AdaugaO(out, {"SMB", start.iAn, start.iLuna});
        }
    }
    return out;
}

std::vector<ConstantaLuna> ConstanteNecesare(int iAn, int iLuna,
                                             const std::vector<ConventieLuna>& conventii) {
    std::vector<ConstantaLuna> out;
    // The working month's five constants come first, so the first line of the message is the
    // working month.
    for (const char* cs : {"ISR", "SMB", "SMN", "PROC_ANGAJATOR", "ZILELUC"})
        out.push_back({cs, iAn, iLuna});
    // A convention constant for the working month duplicates one of the five and is dropped by
    // AdaugaO.
    for (ConstantaLuna& c : ConstanteConventii(conventii))
        AdaugaO(out, std::move(c));
    return out;
}

std::vector<ConstantaLuna> ConstanteLipsa(const std::vector<ConstantaLuna>& necesare,
                                          const ValoareConstanta& valoare) {
    std::vector<ConstantaLuna> out;
    for (const ConstantaLuna& c : necesare)
        if (valoare(c.strCS, c.iAn, c.iLuna) == -1)
            out.push_back(c);
    return out;
}

std::string MesajConstanteLipsa(int iAn, int iLuna, const std::vector<ConstantaLuna>& lipsa) {
    if (lipsa.empty())
        return {};
    // One line per month, in the order the months first appear: the working month first.
    std::vector<std::pair<int, std::string>> luni;
    for (const ConstantaLuna& c : lipsa) {
        // The key is year*100 + month: 2024 and 3 give 202403, which % 100 and / 100 split back
        // below.
        const int key = c.iAn * 100 + c.iLuna;
        // A linear lookup keeps the months in order of first appearance, which a sorted map would
        // not.
        auto it = std::find_if(luni.begin(), luni.end(), [&](auto& l) { return l.first == key; });
        if (it == luni.end())
            luni.emplace_back(key, c.strCS);
        else
            it->second += ", " + c.strCS;
    }
    std::string text = core::Format("Calculul lunii %02d.%d are nevoie de constante de sistem "
                                    "care nu sunt definite:",
                                    iLuna, iAn);
    for (auto& [key, coduri] : luni)
        text += core::Format("\n  luna %02d.%d: ", key % 100, key / 100) + coduri;
    return text + "\nIntroduceti-le din Nomenclatoare > Constante Sistem: alegeti luna, "
                  "completati valorile si apasati Salveaza.";
}

// The columns are pasted in as text, while the CIF and the month's first day are bound to the two
// ? markers. DATA_SFARSIT >= that day keeps conventions ending on or after it.
std::string SelectConventiiLuna(const std::string& strColoane) {
    return "SELECT " + strColoane +
           " \tFROM ATO_INFO_CONVENTII A, ATN_STARI_MA_PERSOANE B, ATN_TIP_MA C, atn_stari_ma D "
           "\tWHERE A.CIF = ? AND A.stare_pers = B.stare_pers AND A.tip_ma = c.id_tip_ma AND "
           "A.stare_ma = D.stare_ma  AND A.STARE_MA > 0 AND (A.STARE_PERS = 0 OR A.STARE_PERS > "
           "0) AND A.DATA_SFARSIT >= ? ORDER BY TIP_MA, ID_MA, CNP ";
}

bool CitesteConventiiLuna(core::Database& db, const std::string& strCIF, int iAn, int iLuna,
                          std::vector<ConventieLuna>& conventii, std::string* pEroare) {
    // The list is cleared first, so an earlier call's records never mix with this month's.
    conventii.clear();
    // A null date becomes an empty text, which CitesteZi reads as zeros and ConstanteConventii
    // skips.
    auto data = [](const core::Statement& st, const char* col) {
        if (st.IsNull(col))
            return std::string();
        const core::Date d = st.GetDate(col);
        return core::Format("%d-%02d-%02d", d.year, d.month, d.day);
    };
    return core::RunLogged(
        db, "CitesteConventiiLuna(CString strCIF, int iAnul, int iLuna)",
        [&](core::Statement& st) {
            st.Execute(SelectConventiiLuna("A.TIP_MA, A.CATEGORIE_PERS, A.DATA_START, A.DATA_ANG"),
                       {strCIF, core::Date{iAn, iLuna, 1}});
            while (st.Fetch())
                conventii.push_back({st.IsNull("TIP_MA") ? 0 : st.GetInt("TIP_MA"),
                                     st.GetText("CATEGORIE_PERS"), data(st, "DATA_START"),
                                     data(st, "DATA_ANG")});
        },
        core::TransactionMode::ReadOnly, core::LockResolution::Wait, pEroare);
}
