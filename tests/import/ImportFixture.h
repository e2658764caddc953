#pragma once
// What the import tests share: the persons of March 2024 (21 working days: 1, 4-8, 11-15,
// 18-22, 25-29; weekends 2-3, 9-10, 16-17, 23-24, 30-31), timesheet and payroll files written
// as a payroll program writes them, and the rows a saved month holds in the database.

#include "MonthFixture.h"
#include "TestFiles.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace importfix {

using monthfix::Conventie;

// The persons of the month walk, whose conventions run the whole month; their numbers at the
// agency are fixed, so that two databases hold the same rows.
inline Conventie Persoana(std::string cnp, std::string nume, std::string prenume, int tipMa,
                          std::string categorie, std::int64_t idMa) {
    Conventie c{cnp, cnp, std::move(nume), std::move(prenume), tipMa, std::move(categorie)};
    c.idMa = idMa;
    return c;
}
const Conventie kPopescu = Persoana("1850212123410", "POPESCU", "ION", 13, "ABS", 900001);
const Conventie kIonescu = Persoana("2990101000011", "IONESCU", "MARIA", 14, "B", 900002);

inline bool Weekend(int d) {
    const int z = (d + 4) % 7; // 1 March 2024 was a Friday: 0 Sunday, 6 Saturday
    return z == 0 || z == 6;
}

// A person's row of a timesheet file: 8 hours on working days, X on weekends, then the codes
// given.
struct RandFisier {
    std::string cnp, nume;
    std::map<int, std::string> zile;
    std::string norma = "8";
};

inline std::string CsvPontaj(const std::vector<RandFisier>& randuri) {
    std::string s = "CNP;Nume si prenume";
    for (int d = 1; d <= 31; ++d)
        s += ";" + std::to_string(d);
    s += ";Norma\r\n";
    for (const RandFisier& r : randuri) {
        s += r.cnp + ";" + r.nume;
        for (int d = 1; d <= 31; ++d) {
            const auto it = r.zile.find(d);
            s += ";" + (it != r.zile.end() ? it->second : Weekend(d) ? std::string("X") : "8");
        }
        s += ";" + r.norma + "\r\n";
    }
    return s;
}

// Every row of a table of March 2024 as text, sorted, without the columns that differ between
// two saves of the same month (the detail rows' timestamps, the settlement code and the
// settlement's history).
inline std::vector<std::string> Randuri(core::Database& db, const std::string& tabela) {
    static const std::vector<std::string> kFaraComparatie = {
        "ID",        "COD_UNIC",     "DATA_STARE",   "MODIFICARI",   "SALVAT_DE",
        "SALVAT_LA", "FINALIZAT_DE", "FINALIZAT_LA", "REDESCHIS_DE", "REDESCHIS_LA"};
    core::Transaction tr(db, core::TransactionMode::ReadOnly);
    tr.Start();
    core::Statement st(tr);
    st.Execute("SELECT TRIM(RDB$FIELD_NAME) AS NUME FROM RDB$RELATION_FIELDS WHERE "
               "RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION",
               {tabela});
    std::vector<std::string> coloane;
    while (st.Fetch())
        if (const std::string c = st.GetText("NUME");
            std::find(kFaraComparatie.begin(), kFaraComparatie.end(), c) == kFaraComparatie.end())
            coloane.push_back(c);
    std::string sql;
    for (const std::string& c : coloane)
        sql += (sql.empty() ? "SELECT " : ", ") + c;
    st.Execute(sql + " FROM " + tabela + " WHERE AN = 2024 AND LN = 3");
    std::vector<std::string> randuri;
    while (st.Fetch()) {
        std::string rand;
        for (const std::string& c : coloane)
            rand += c + "=" + (st.IsNull(c) ? "<null>" : st.GetText(c)) + " ";
        randuri.push_back(rand);
    }
    tr.Commit();
    std::sort(randuri.begin(), randuri.end());
    return randuri;
}

// The settlement row and every detail table of the month.
inline const std::vector<std::string>& TabeleLuna() {
    static const std::vector<std::string> t = {
        "ATO_RAPORTARE",       "ATO_RAPORTARE_PONTAJ", "ATO_RAPORTARE_STATDEPLATA",
        "ATO_RAPORTARE_ART80", "ATO_RAPORTARE_ART85",  "ATO_RAPORTARE_L116",
        "ATO_RAPORTARE_L72",   "ATO_RAPORTARE_ART93_4"};
    return t;
}

} // namespace importfix
