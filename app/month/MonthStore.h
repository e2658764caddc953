#pragma once
// The month in the database: the settlement row of ATO_RAPORTARE with its amounts, wage fund,
// settlement code and state, and the detail rows of the timesheet, the payroll and the five
// law tables, each in its table. Every part reads and writes with the statements, columns and
// log lines it always had, so a month written here reads back in any program of its kind.

#include "core/Database.h"
#include "month/Month.h"

#include <string>
#include <utility>
#include <vector>


namespace month {

class TabelLege;

class MonthStore {
public:
    // The norms of the persons in the employer's last month saved before this one, by the key
    // CNP LUNG and by the personal code.
    static void CitesteNorme(core::Statement& st, const Month& m, Month::Norme& norme);

    // Each part's load; a failure is logged with the part's signature and its explained text
    // added to strEroare; the other parts still load.
    static void Incarca(core::Transaction& tr, Month& m, std::string& strEroare);
    // Each part's insert or update in the caller's transaction, between the check that the
    // stored settlement is still the one m was opened on and the record of who saved it;
    // returns the settlement as it then stands. Throws EroareSalvare.
    static core::IstoricDecont Scrie(core::Transaction& tr, const Month& m, bool bFinalizare);

    // A row as the save stores it: the columns and the values bound to them, in the order of the
    // statement, without the row's ID and the month's key. A value that cannot be stored (a
    // personal code that is no number) throws core::DbError or std::runtime_error.
    using RandStocat = std::vector<std::pair<std::string, core::Value>>;
    // The settlement row's amounts: the summary, the wage fund and, for Art. 80 and Art. 85,
    // the four totals.
    static RandStocat ValoriDecont(const Month& m);
    static std::vector<RandStocat> ValoriPontaj(const Month& m);
    static std::vector<RandStocat> ValoriStat(const Month& m);
    static std::vector<RandStocat> ValoriTabel(const TabelLege& t);

    // The SELECT that loads a law table's rows of a month (AN, LN and CIF bound), with the
    // convention's number and date joined where the table shows them.
    static std::string SelectTabel(const lawtable::Definitie& def);

private:
    static void CitesteSumar(core::Statement& st, Month& m);
    static void CitestePontaj(core::Statement& st, Month& m);
    static void CitesteStat(core::Statement& st, Month& m);
    static void CitesteTabel(core::Statement& st, Month& m, TabelLege& t);
    static void ScrieTabel(core::Transaction& tr, const Month& m, const TabelLege& t);
};

} // namespace month
