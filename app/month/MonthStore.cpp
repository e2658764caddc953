/*
 * Moves a month between the database and a Month. Reading runs each part on its own, collecting
 * the failures, and copies stored hours, norms and incomes into the matching convention records so
 * later computations start from them. Writing checks that the stored settlement is unchanged,
 * deletes its ATO_RAPORTARE row and inserts it again. It then updates FS, TCAD and the law-table
 * totals and inserts the detail rows, all keyed by AN, LN and CIF in the caller's transaction. A
 * part that fails ends the save as an EroareSalvare naming that part.
 */
#include "month/MonthStore.h"

#include "core/BulkInsert.h"
#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/DetailId.h"
#include "core/Lists.h"
#include "core/MesajEroareBD.h"
#include "core/TraceLog.h"
#include "core/Utilizator.h"
#include "core/ValueFunctions.h"
#include "month/FondSalarii.h"
#include "month/Month.h"
#include "month/ValoriDetaliu.h"

#include <cerrno>
#include <functional>
#include <cstdlib>

namespace month {

using lawtable::Rol;
using lawtable::Tip;

namespace {

// Stored columns of the summary's rows 1..6: deducted, then refunded.
const char* const kColoaneSumar[RandCount][2] = {
    {"SUB80REC", "SUB80RES"},       {"SUB80144REC", "SUB80144RES"}, {"SUB85REC", "SUB85RES"},
    {"SUB85144REC", "SUB85144RES"}, {"SUB116REC", "SUB116RES"},     {"SUB172REC", "SUB172RES"},
};

// The convention number and date joined to the stored rows, the date as DD.MM.YYYY.
const char* const kJoinHead =
    "SELECT r.*, a.doc_nr,  case when extract(day from doc_data) >= 10 then extract(day from "
    "doc_data) else '0'||extract(day from doc_data) end ||'.'|| case when extract(month from "
    "doc_data)>=10 then extract (month from doc_data) else '0'||extract (month from doc_data) "
    "end ||'.'||extract(year from doc_data) as doc_data  from (";
// A LEFT OUTER JOIN keeps a stored row whose convention is not found; its doc_nr and doc_data then
// come back null.
const char* const kJoinTail = ") as R LEFT OUTER JOIN ATO_INFO_CONVENTII A ON  R.CIF = A.CIF AND "
                              "R.ID_MA = A.ID_MA AND R.CNP = A.CNP ";

// The order AN, LN, CIF is the order of the parameters in every "AN = ? AND LN = ? AND CIF = ?"
// clause here.
std::vector<core::Value> Luna(const MonthKey& k) {
    return {std::int64_t(k.iAn), std::int64_t(k.iLuna), k.strCIF};
}

// Appends the same three values after values already bound, for UPDATE statements whose SET
// parameters come before the WHERE clause.
void AppendLuna(std::vector<core::Value>& values, const MonthKey& k) {
    values.emplace_back(std::int64_t(k.iAn));
    values.emplace_back(std::int64_t(k.iLuna));
    values.emplace_back(k.strCIF);
}

// The stored column of day d (1..31), "Z01".."Z31": made once, asked for every day of every row.
const std::string& NumeZi(int d) {
    // Index 0 stays empty so a day indexes the vector directly; at() throws for a day outside
    // 0..31. NumeZi(7) gives "Z07".
    static const std::vector<std::string> nume = [] {
        std::vector<std::string> v(32);
        for (int i = 1; i <= 31; ++i)
            v[static_cast<size_t>(i)] = core::Format("Z%02d", i);
        return v;
    }();
    return nume.at(static_cast<size_t>(d));
}

// A stored number of a law-table cell. An empty cell (hours or amounts not worked yet) is 0; a
// cell that holds no number stops the save rather than store a wrong value.
void CheckParsed(const std::string& t, const char* end, const char* szAntet) {
    // Refuses a conversion that set errno (out of range), one that read no digit (end still at the
    // start) and one that left characters after the number. "12a" stops at 'a' and is refused.
    if (errno != 0 || end == t.c_str() || *end != '\0')
        throw std::runtime_error("Valoarea \"" + t + "\" din coloana \"" + szAntet +
                                 "\" nu este un numar.");
}

// Base 10, so "1.5" is refused because the '.' is left over. Text that trims to empty never
// reaches the check and stores as 0.
std::int64_t WholeNumber(const std::string& strText, const char* szAntet) {
    const std::string t = core::Trim(strText);
    if (t.empty())
        return 0;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    CheckParsed(t, end, szAntet);
    return v;
}

// strtod takes a fractional part, so "12.50" gives 12.5; anything after the number is refused like
// in WholeNumber.
double Amount(const std::string& strText, const char* szAntet) {
    const std::string t = core::Trim(strText);
    if (t.empty())
        return 0;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    CheckParsed(t, end, szAntet);
    return v;
}

// Text is stored as given, even when empty. TextSauNull stores NULL for empty text, and Suma
// stores a double. Every other type is stored as a whole number, so a non-numeric cell throws and
// stops the table's part of the save.
void AppendCell(std::vector<core::Value>& values, const lawtable::Coloana& col,
                const std::string& strText) {
    switch (col.tip) {
    case Tip::Text:
        values.emplace_back(strText);
        break;
    case Tip::TextSauNull:
        if (strText.empty())
            values.emplace_back(core::Null{});
        else
            values.emplace_back(strText);
        break;
    case Tip::Suma:
        values.emplace_back(Amount(strText, col.szAntet));
        break;
    default:
        values.emplace_back(WholeNumber(strText, col.szAntet));
    }
}

// A column the result lacks, or a NULL, reads as an empty cell. Numar and Suma read as doubles,
// Intreg as an integer in decimal, and any other type as text.
std::string CellOf(const core::Statement& st, const lawtable::Coloana& col) {
    const std::string name = col.szColoanaDB;
    if (!st.Has(name) || st.IsNull(name))
        return {};
    switch (col.tip) {
    case Tip::Numar:
    case Tip::Suma:
        return detaliu::Format0(st.GetDouble(name));
    case Tip::Intreg:
        return std::to_string(st.GetInt(name));
    default:
        return st.GetText(name);
    }
}

// CNP is stored as a number; zero or a negative value gives an empty key, so Find cannot link the
// row to a convention.
std::string CnpDinBaza(const core::Statement& st) {
    const double fCnp = st.GetDouble("CNP");
    return fCnp > 0 ? detaliu::Format0(fCnp) : std::string();
}

// Runs one part of a save: its failure is logged with the part's signature and reported with
// its message explained.
template <class Fn> void RuleazaParte(Parte parte, const std::string& strSemnatura, Fn fn) {
    try {
        fn();
    } catch (const EroareSalvare&) {
        throw;
    } catch (const std::exception& e) {
        core::WriteLog(core::ErrorLine(strSemnatura, e.what()));
        throw EroareSalvare(parte, core::MesajEroareBD(e.what()));
    }
}

// The signature joins the definition's class name and the operation, so the log names the table
// that failed.
std::string SemnaturaTabel(const TabelLege& t, const char* szOperatie) {
    return std::string(t.Def().szClasa) + "::" + szOperatie;
}

} // namespace

// --- reading ------------------------------------------------------------------------------

void MonthStore::CitesteNorme(core::Statement& st, const Month& m, Month::Norme& norme) {
    // Takes the norms of the employer's latest stored month before this one: for a key with
    // Perioada 202403 the subquery picks 202402 if stored, else the latest earlier one, such as
    // 202312. With no earlier month no row is read and the norms stay empty.
    const MonthKey& k = m.Key();
    st.Execute("SELECT CNP, CNP_CORECT, NORMA FROM ATO_RAPORTARE_PONTAJ WHERE CIF = ? AND "
               "AN * 100 + LN = (SELECT MAX(AN * 100 + LN) FROM ATO_RAPORTARE_PONTAJ "
               "WHERE CIF = ? AND AN * 100 + LN < ?)",
               {k.strCIF, k.strCIF, std::int64_t(k.Perioada())});
    while (st.Fetch()) {
        // A null norm, or one IsNormaValida refuses, is not taken over, so that person keeps the
        // new month's own norm.
        if (st.IsNull("NORMA"))
            continue;
        const std::string strNorma = std::to_string(st.GetInt("NORMA"));
        if (!IsNormaValida(strNorma))
            continue;
        const double fCnp = st.GetDouble("CNP");
        // Only a row with a convention key gets a dupaCheie entry, while dupaCnp takes every row;
        // emplace keeps the first norm met when a key repeats.
        if (fCnp > 0)
            norme.dupaCheie.emplace(detaliu::Format0(fCnp), strNorma);
        norme.dupaCnp.emplace(detaliu::Format0(st.GetDouble("CNP_CORECT")), strNorma);
    }
}

// With no stored settlement row the summary, FS, TCAD and the code stay as the month was built.
void MonthStore::CitesteSumar(core::Statement& st, Month& m) {
    st.Execute("SELECT SUB80REC,SUB80RES,SUB80144REC,SUB80144RES, "
               "SUB85REC,SUB85RES,SUB85144REC,SUB85144RES,SUB116REC,SUB116RES, "
               "SUB172REC,SUB172RES, FS,TCAD, COD_UNIC FROM ATO_RAPORTARE WHERE  AN = ? "
               "AND LN = ? AND CIF = ? ",
               Luna(m.Key()));
    if (!st.Fetch())
        return;
    // kColoaneSumar is ordered like the summary's rows, so row r takes its deducted and refunded
    // amounts from that row's pair of columns.
    for (int r = 0; r < RandCount; ++r) {
        SumeRand& s = m.m_centralizator.randuri[static_cast<size_t>(r)];
        s.fRecuperat = st.GetDouble(kColoaneSumar[r][0]);
        s.fRestituit = st.GetDouble(kColoaneSumar[r][1]);
    }
    m.m_totaluri.FS = st.GetDouble("FS");
    m.m_totaluri.TCAD = st.GetDouble("TCAD");
    m.m_totaluri.COD_UNIC = st.GetInt("COD_UNIC");
    m.m_iCodUnic = m.m_totaluri.COD_UNIC;
}

// Only the columns Z01 up to the month's day count are read, into zile[d - 1]; columns past the
// month's length are ignored. A row is linked to its convention record by the long CNP, and only a
// linked record gets the stored hours and norm.
void MonthStore::CitestePontaj(core::Statement& st, Month& m) {
    Pontaj& p = m.m_pontaj;
    const int D = p.m_luna.iZile;
    st.Execute("SELECT * FROM ATO_RAPORTARE_PONTAJ WHERE  AN = ? AND LN = ? AND CIF = ? ",
               Luna(m.Key()));
    while (st.Fetch()) {
        RandPontaj r = p.RandNou();
        r.strCnpLung = CnpDinBaza(st);
        r.strCnp = detaliu::Format0(st.GetDouble("CNP_CORECT"));
        r.strNume = st.GetText("NUME");
        for (int d = 1; d <= D; ++d)
            r.zile[static_cast<size_t>(d - 1)] = std::to_string(st.GetInt(NumeZi(d)));
        r.max = st.GetInt("MAX_PE_PERIOADA");
        r.strNorma = std::to_string(st.GetInt("NORMA"));
        r.lucrate = st.GetInt("ORE_LUCRATE_IN_CONVENTIE");
        r.cbfs = st.GetInt("ORE_CBFS");
        r.cass = st.GetInt("ORE_CASS");
        r.nol = st.GetInt("NOEL");
        r.pRecord = m.m_conventii.Find(r.strCnpLung);
        if (__tagDATECONVENTIIANGAJATOR* rec = r.pRecord) {
            (*rec)[slot::MAX_PE_PERIOADA] = Text(r.max);
            (*rec)[slot::NORMA] = r.strNorma;
            (*rec)[slot::ORE_LUCRATE_IN_CONVENTIE] = Text(r.lucrate);
            (*rec)[slot::ORE_CBFS] = Text(r.cbfs);
            (*rec)[slot::NOL] = Text(r.nol);
        }
        p.MarcheazaZile(r);
        p.m_randuri.push_back(std::move(r));
    }
}

// A null SEMNATURA reads as empty text. When the long CNP finds a convention record, the three
// stored incomes are copied into it as text.
void MonthStore::CitesteStat(core::Statement& st, Month& m) {
    st.Execute("SELECT * FROM ATO_RAPORTARE_STATDEPLATA WHERE  AN = ? AND LN = ? AND CIF = ? ",
               Luna(m.Key()));
    while (st.Fetch()) {
        RandStat r;
        r.strCnpLung = CnpDinBaza(st);
        r.strCnp = detaliu::Format0(st.GetDouble("CNP_CORECT"));
        r.strNume = st.GetText("NUME");
        r.nol = st.GetInt("NOEL");
        r.ore = st.GetInt("ORE_IN_CONVENTIE");
        r.strVenit = detaliu::Format0(st.GetDouble("VENIT_BRUT_NOEL"));
        r.strVenitConventie = detaliu::Format0(st.GetDouble("VENIT_BRUT_IN_CONVENTIE"));
        r.strVenitCbfs = detaliu::Format0(st.GetDouble("VENIT_BRUT_CBFS_CONV"));
        r.strSemnatura = st.IsNull("SEMNATURA") ? "" : st.GetText("SEMNATURA");
        r.pRecord = m.m_conventii.Find(r.strCnpLung);
        if (__tagDATECONVENTIIANGAJATOR* rec = r.pRecord) {
            (*rec)[slot::VENIT_BRUT_NOEL] = r.strVenit;
            (*rec)[slot::VENIT_BRUT_IN_CONVENTIE] = r.strVenitConventie;
            (*rec)[slot::VENIT_BRUT_CBFS_CONV] = r.strVenitCbfs;
        }
        m.m_stat.m_randuri.push_back(std::move(r));
    }
}

// A table whose definition asks for it is wrapped in the join, so each row also carries the
// convention's number and date.
std::string MonthStore::SelectTabel(const lawtable::Definitie& def) {
    const std::string inner =
        std::string("SELECT * FROM ") + def.szTabelaDB + " WHERE  AN = ? AND LN = ? AND CIF = ? ";
    return def.bJoinConventii ? kJoinHead + inner + kJoinTail : inner;
}

// Cells of stored columns are read and Nestocat cells stay empty. The first cell is looked up as
// the convention key. The values of def.fisa are kept in fisaIncarcata for a row whose person the
// month no longer holds, where a null counts as 0.
void MonthStore::CitesteTabel(core::Statement& st, Month& m, TabelLege& t) {
    const lawtable::Definitie& def = t.Def();
    const std::vector<core::Value> luna = Luna(m.Key());
    st.Execute(SelectTabel(def), luna);
    double fTotal = 0;
    const int iSuma = def.Col(Rol::Suma);
    while (st.Fetch()) {
        RandLege r;
        r.celule.resize(def.coloane.size());
        for (size_t c = 0; c < def.coloane.size(); ++c)
            if (def.coloane[c].tip != Tip::Nestocat)
                r.celule[c] = CellOf(st, def.coloane[c]);
        for (const lawtable::ValoareFisa& f : def.fisa)
            r.fisaIncarcata[f.szColoanaDB] =
                st.IsNull(f.szColoanaDB) ? 0 : st.GetInt64(f.szColoanaDB);
        r.pRecord = m.m_conventii.Find(r.celule[0]);
        // Col gives a position one past the cell index, hence iSuma - 1; the Suma cells of all
        // rows add up to fTotal.
        fTotal += lawrules::CitesteDouble(r.celule[static_cast<size_t>(iSuma - 1)]);
        t.m_randuri.push_back(std::move(r));
    }
    // A table with settlement totals takes its subsidy from T1 and its exemption from SCUTIRE,
    // with a missing row or a null counting as 0. Any other table counts the sum of its rows as
    // subsidy and no exemption, and shows that sum when it has one total row.
    double fScutire = 0, fSubventie = fTotal;
    if (def.szTotaluriDecont) {
        const std::string p = def.szTotaluriDecont;
        st.Execute("SELECT " + p + "T1, " + p + "T2, " + p + "SCUTIRE, " + p + "T3 " +
                       "FROM ATO_RAPORTARE WHERE  AN = ? AND LN = ? AND CIF = ? ",
                   luna);
        double v[4] = {0, 0, 0, 0};
        if (st.Fetch()) {
            const std::string names[4] = {p + "T1", p + "T2", p + "SCUTIRE", p + "T3"};
            for (int i = 0; i < 4; ++i)
                v[i] = st.IsNull(names[i]) ? 0 : st.GetDouble(names[i]);
        }
        t.m_totaluri.A1 = v[0];
        t.m_totaluri.platit = v[1];
        t.m_totaluri.C1 = v[2];
        t.m_totaluri.total = v[3];
        fSubventie = v[0];
        fScutire = v[2];
    } else if (t.RanduriTotal() == 1) {
        t.m_totaluri.suma = fTotal;
    }
    // The definition's pointers to members choose which fields of the month's totals this table
    // feeds.
    m.m_totaluri.*def.pScutire = fScutire;
    m.m_totaluri.*def.pSubventie = fSubventie;
}

// The timesheet, payroll and tables find their records through m_conventii, so the conventions
// must be in place before this runs. Failures are joined one per line into strEroare, and the
// parts after a failed one are still read.
void MonthStore::Incarca(core::Transaction& tr, Month& m, std::string& strEroare) {
    // Each part of the month is read on its own: one that fails leaves the others shown.
    auto parte = [&](const std::string& strSemnatura, const std::function<void(core::Statement&)>& fn) {
        std::string strText;
        if (!core::RunPartLogged(tr, strSemnatura, fn, &strText))
            strEroare += (strEroare.empty() ? "" : "\n") + strText;
    };
    // The state comes with the month's version, read first in the same snapshot.
    m.m_bFinalizata = m.m_istoric.bExista && m.m_istoric.iStare > 0;
    parte("CSubventiiDlg::LoadFromDB()", [&](core::Statement& st) { CitesteSumar(st, m); });
    parte("CPontajDlg::LoadFromDB()", [&](core::Statement& st) { CitestePontaj(st, m); });
    parte("CStatDePlataDlg::LoadFromDB()", [&](core::Statement& st) { CitesteStat(st, m); });
    for (TabelLege& t : m.m_tabele)
        parte(SemnaturaTabel(t, "LoadFromDB()"),
              [&](core::Statement& st) { CitesteTabel(st, m, t); });
}

// --- writing ------------------------------------------------------------------------------

MonthStore::RandStocat MonthStore::ValoriDecont(const Month& m) {
    // Layout Scrie indexes by position: RandCount pairs of deducted and refunded, FS at 2 *
    // RandCount, TCAD after it, then four values (T1, T2, SCUTIRE, T3) for each table with
    // settlement totals and three total rows, in kTabele order.
    RandStocat v;
    for (int r = 0; r < RandCount; ++r) {
        const SumeRand& s = m.m_centralizator.randuri[static_cast<size_t>(r)];
        // Stored as the summary shows them: whole lei.
        v.emplace_back(kColoaneSumar[r][0], std::stod(TextSuma(s.fRecuperat)));
        v.emplace_back(kColoaneSumar[r][1], std::stod(TextSuma(s.fRestituit)));
    }
    v.emplace_back("FS", Rotunjire(m.m_totaluri.FS, 0));
    v.emplace_back("TCAD", Rotunjire(m.m_totaluri.TCAD, 0));
    for (const TabelLege& t : m.m_tabele) {
        const lawtable::Definitie& def = t.Def();
        // T1 is the first total row's Suma cell. T2, SCUTIRE and T3 are the Platit cells of total
        // rows 0, 1 and 2. A total that is no number throws here, before any of these statements
        // run.
        if (!def.szTotaluriDecont || t.RanduriTotal() != 3)
            continue;
        const std::string p = def.szTotaluriDecont;
        const int iSuma = def.Col(Rol::Suma), iPlatit = def.Col(Rol::Platit);
        v.emplace_back(p + "T1", Amount(t.TextTotal(0, iSuma), "TOTAL"));
        v.emplace_back(p + "T2", Amount(t.TextTotal(0, iPlatit), "TOTAL"));
        v.emplace_back(p + "SCUTIRE", Amount(t.TextTotal(1, iPlatit), "TOTAL"));
        v.emplace_back(p + "T3", Amount(t.TextTotal(2, iPlatit), "TOTAL"));
    }
    return v;
}

// Each row holds CNP, CNP_CORECT, NUME, the month's days, then six counts, D + 9 values in all.
// With the same days for every row, each row keeps the column order InsereazaRanduri takes from
// the first one.
std::vector<MonthStore::RandStocat> MonthStore::ValoriPontaj(const Month& m) {
    const Pontaj& p = m.m_pontaj;
    const LunaLucru& luna = p.Luna();
    const int D = luna.iZile;
    std::vector<RandStocat> randuri;
    randuri.reserve(static_cast<size_t>(p.Count()));
    for (int i = 0; i < p.Count(); ++i) {
        const RandPontaj& r = p.Rand(i);
        RandStocat v;
        v.reserve(static_cast<size_t>(D) + 9);
        v.emplace_back("CNP", detaliu::CnpLung(r.strCnpLung));
        v.emplace_back("CNP_CORECT", detaliu::CnpCorect(r.strCnp, Pontaj::RandAfisat(i) - 1));
        v.emplace_back("NUME", r.strNume);
        // A day is stored as the code the next recomputation would leave in it: "X" and any
        // code the day does not accept count as 0, like an empty day.
        for (int d = 1; d <= D; ++d) {
            // An empty day, "X" or a code the day refuses is stored as 0.
            const std::string& cod = r.Zi(d);
            v.emplace_back(NumeZi(d), IsValidDayCode(cod, luna.IsNelucratoare(d))
                                          ? detaliu::Intreg(cod)
                                          : std::int64_t(0));
        }
        v.emplace_back("MAX_PE_PERIOADA", detaliu::Intreg(Text(r.max)));
        v.emplace_back("NORMA", detaliu::Intreg(r.strNorma));
        v.emplace_back("ORE_LUCRATE_IN_CONVENTIE", detaliu::Intreg(Text(r.lucrate)));
        v.emplace_back("ORE_CBFS", detaliu::Intreg(Text(r.cbfs)));
        v.emplace_back("ORE_CASS", detaliu::Intreg(Text(r.cass)));
        v.emplace_back("NOEL", detaliu::Intreg(Text(r.nol)));
        randuri.push_back(std::move(v));
    }
    return randuri;
}

// The incomes are stored through detaliu::Suma and the signature as plain text, one row per
// payroll row in its order.
std::vector<MonthStore::RandStocat> MonthStore::ValoriStat(const Month& m) {
    const StatDePlata& s = m.m_stat;
    std::vector<RandStocat> randuri;
    for (int i = 0; i < s.Count(); ++i) {
        const RandStat& r = s.Rand(i);
        randuri.push_back({{"CNP", detaliu::CnpLung(r.strCnpLung)},
                           {"CNP_CORECT", detaliu::CnpCorect(r.strCnp, i + 1)},
                           {"NUME", r.strNume},
                           {"NOEL", detaliu::Intreg(Text(r.nol))},
                           {"ORE_IN_CONVENTIE", detaliu::Intreg(Text(r.ore))},
                           {"VENIT_BRUT_NOEL", detaliu::Suma(r.strVenit)},
                           {"VENIT_BRUT_IN_CONVENTIE", detaliu::Suma(r.strVenitConventie)},
                           {"VENIT_BRUT_CBFS_CONV", detaliu::Suma(r.strVenitCbfs)},
                           {"SEMNATURA", r.strSemnatura}});
    }
    return randuri;
}

// Nestocat and Alaturat columns are not written back. Each stored cell goes through AppendCell
// into a scratch vector, and its single value is kept under the column's name.
std::vector<MonthStore::RandStocat> MonthStore::ValoriTabel(const TabelLege& t) {
    const lawtable::Definitie& def = t.Def();
    std::vector<RandStocat> randuri;
    randuri.reserve(static_cast<size_t>(t.Count()));
    for (int i = 0; i < t.Count(); ++i) {
        const RandLege& r = t.Rand(i);
        std::vector<core::Value> valori;
        RandStocat v;
        for (size_t c = 0; c < def.coloane.size(); ++c) {
            const lawtable::Coloana& col = def.coloane[c];
            if (col.tip == Tip::Nestocat || col.tip == Tip::Alaturat)
                continue;
            valori.clear();
            AppendCell(valori, col, r.celule[c]);
            v.emplace_back(col.szColoanaDB, valori.front());
        }
        for (const lawtable::ValoareFisa& f : def.fisa) {
            // A person the month's conventions no longer hold keeps the values loaded with the
            // month; failing both, 0 marks the value as unknown.
            std::int64_t n = 0;
            if (r.pRecord)
                n = WholeNumber((*r.pRecord)[f.iSlot], f.szColoanaDB);
            else if (auto it = r.fisaIncarcata.find(f.szColoanaDB); it != r.fisaIncarcata.end())
                n = it->second;
            v.emplace_back(f.szColoanaDB, n);
        }
        randuri.push_back(std::move(v));
    }
    return randuri;
}

namespace {

// The detail rows of one table, each with its ID and the month's key before its values. They
// travel in blocks of rows: over an office's network each statement waits for the server.
void InsereazaRanduri(core::Transaction& tr, const std::string& strTabela, const MonthKey& k,
                      const std::vector<MonthStore::RandStocat>& randuri) {
    // With no rows no statement is sent and the table's insert for this month is skipped.
    if (randuri.empty())
        return;
    // The column list comes from the first row only, so every row must hold the same columns in
    // the same order.
    std::vector<std::string> coloane = {"ID", "AN", "LN", "CIF"};
    for (const auto& [coloana, valoare] : randuri.front())
        coloane.push_back(coloana);
    core::BulkInsert bulk(tr, strTabela, std::move(coloane));
    for (const MonthStore::RandStocat& rand : randuri) {
        std::vector<core::Value> v;
        v.reserve(rand.size() + 4);
        // Each row takes its own ID from NextDetailId before the month's key and its values.
        v.emplace_back(core::NextDetailId(tr, strTabela));
        AppendLuna(v, k);
        for (const auto& [coloana, valoare] : rand)
            v.push_back(valoare);
        bulk.Add(std::move(v));
    }
    // Flush sends the rows still held after the last Add.
    bulk.Flush();
}

} // namespace

// Builds the table's stored rows and inserts them under the month's key.
void MonthStore::ScrieTabel(core::Transaction& tr, const Month& m, const TabelLege& t) {
    InsereazaRanduri(tr, t.Def().szTabelaDB, m.Key(), ValoriTabel(t));
}

// Steps run in a fixed order: the version check, the delete, the settlement insert, FS and TCAD,
// the ID reservation with the timesheet, the payroll, each table with its totals, the new code and
// state, then the history entry. The first step that throws ends the save.
core::IstoricDecont MonthStore::Scrie(core::Transaction& tr, const Month& m, bool bFinalizare) {
    const char* const kSemnatura = "CVORTAPLDlg::OnAnexeSalveazamodificarile()";
    const MonthKey& k = m.Key();
    // Another accountant's save, finalization or reopening since this month was opened would
    // be overwritten unseen: the save stops and says who it was.
    core::IstoricDecont anterior;
    // A DecontModificat keeps its own message, which already names who changed the settlement,
    // instead of going through MesajEroareBD.
    RuleazaParte(Parte::Centralizator, kSemnatura, [&] {
        try {
            anterior = core::VerificaDecontNeschimbat(tr, k.strCIF, k.iAn, k.iLuna, m.m_istoric);
        } catch (const core::DecontModificat& e) {
            core::WriteLog(core::ErrorLine(kSemnatura, e.what()));
            throw EroareSalvare(Parte::Centralizator, e.what());
        }
    });
    // The old settlement row is deleted so that the insert below does not meet an existing key for
    // this month.
    RuleazaParte(Parte::Centralizator, kSemnatura, [&] {
        core::Statement st(tr);
        st.Execute("DELETE FROM ATO_RAPORTARE WHERE AN=? AND LN=? AND CIF=?", Luna(k));
    });
    // The order of writing is the order of the tabs: the summary inserts the settlement row
    // that the wage fund updates and the detail rows refer to.
    // Every value is made before the first statement: what cannot be stored stops the part
    // that holds it.
    const RandStocat decont = ValoriDecont(m);
    RuleazaParte(Parte::Centralizator, "CSubventiiDlg::SaveData(IBPP::Transaction& tr)", [&] {
        // The key comes first, then the first 2 * RandCount values of decont, in the order of the
        // column list below.
        std::vector<core::Value> values = Luna(k);
        for (int i = 0; i < 2 * RandCount; ++i)
            values.push_back(decont[static_cast<size_t>(i)].second);
        core::Statement st(tr);
        st.Execute("INSERT INTO ATO_RAPORTARE (  AN,  LN,  CIF,  SUB80REC,  SUB80RES,  "
                   "SUB80144REC,  SUB80144RES,  SUB85REC,  SUB85RES,  SUB85144REC,  SUB85144RES, "
                   " SUB116REC,  SUB116RES,  SUB172REC,  SUB172RES) VALUES( ?, ?, ?, ?, ?, ?, ?, "
                   "?, ?, ?, ?, ?, ?, ?, ? )",
                   values);
    });
    // FS and TCAD are checked against their ranges before their update runs, and a refusal is
    // reported on the Conventii tab.
    if (!InInterval(m.m_totaluri.FS, 0, kFSMaxim))
        throw EroareSalvare(Parte::Conventii, MesajInterval(0, kFSMaxim));
    if (!InInterval(m.m_totaluri.TCAD, 0, kTCADMaxim))
        throw EroareSalvare(Parte::Conventii, MesajInterval(0, kTCADMaxim));
    RuleazaParte(Parte::Conventii, "CDateConventiiAngajatorDlg::SaveData(IBPP::Transaction& tr)",
                 [&] {
                     std::vector<core::Value> values = {decont[2 * RandCount].second,
                                                        decont[2 * RandCount + 1].second};
                     AppendLuna(values, k);
                     core::Statement st(tr);
                     st.Execute("UPDATE ATO_RAPORTARE SET FS = ?, TCAD = ?  WHERE  AN = ? AND "
                                "LN = ? AND CIF = ? ",
                                values);
                 });
    // All detail tables are reserved together with the sum of their rows; with 10 timesheet rows,
    // 10 payroll rows and 30 law-table rows, 50 IDs are asked for. A failure here is reported on
    // the Pontaj tab.
    RuleazaParte(Parte::Pontaj, "CPontajDlg::SaveData(IBPP::Transaction& tr)", [&] {
        // The keys of every detail row of the month, drawn from the sequence at once.
        std::vector<std::string> tabele = {"ATO_RAPORTARE_PONTAJ", "ATO_RAPORTARE_STATDEPLATA"};
        std::int64_t randuri = m.m_pontaj.Count() + m.m_stat.Count();
        for (const TabelLege& t : m.m_tabele) {
            tabele.emplace_back(t.Def().szTabelaDB);
            randuri += t.Count();
        }
        core::ReserveDetailIds(tr, tabele, randuri);
        InsereazaRanduri(tr, "ATO_RAPORTARE_PONTAJ", k, ValoriPontaj(m));
    });
    RuleazaParte(Parte::StatDePlata, "CStatDePlataDlg::SaveData(IBPP::Transaction& tr)", [&] {
        InsereazaRanduri(tr, "ATO_RAPORTARE_STATDEPLATA", k, ValoriStat(m));
    });
    // The cursor into decont starts just past TCAD and moves four places for each table that has
    // settlement totals.
    size_t iTotal = 2 * RandCount + 2; // the totals of Art. 80 and Art. 85 follow FS and TCAD
    for (size_t i = 0; i < kTabele.size(); ++i) {
        const TabelLege& t = m.m_tabele[i];
        RuleazaParte(ParteTabel(kTabele[i]), SemnaturaTabel(t, "SaveData(IBPP::Transaction& tr)"),
                     [&] {
                         ScrieTabel(tr, m, t);
                         const lawtable::Definitie& def = t.Def();
                         // A table with no rows leaves its total columns as the insert above left
                         // them.
                         if (!def.szTotaluriDecont || t.RanduriTotal() != 3 || t.Count() == 0)
                             return;
                         const std::string p = def.szTotaluriDecont;
                         std::vector<core::Value> values;
                         for (size_t j = 0; j < 4; ++j)
                             values.push_back(decont[iTotal + j].second);
                         AppendLuna(values, k);
                         core::Statement st(tr);
                         st.Execute("UPDATE ATO_RAPORTARE SET " + p + "T1 = ?, " + p + "T2 = ?, " +
                                        p + "SCUTIRE = ?, " + p + "T3 = ? WHERE AN=? AND LN = ? AND CIF = ?",
                                    values);
                     });
        // The cursor moves outside the part, by the same test ValoriDecont used, so the next table
        // still finds its own four values when this one had no rows.
        if (t.Def().szTotaluriDecont && t.RanduriTotal() == 3)
            iTotal += 4;
    }
    RuleazaParte(Parte::Centralizator, kSemnatura, [&] {
        // Each save gets a new settlement code and stamps DATA_STARE; only a finalization also
        // sets STARE to 1.
        const int cod = GenerateCodUnic();
        core::Statement st(tr);
        std::vector<core::Value> values = {std::int64_t(cod)};
        AppendLuna(values, k);
        if (bFinalizare)
            st.Execute("UPDATE ATO_RAPORTARE SET STARE = 1, DATA_STARE = CURRENT_TIMESTAMP, "
                       "COD_UNIC = ? WHERE AN = ? AND LN = ? AND CIF = ?",
                       values);
        else
            st.Execute("UPDATE ATO_RAPORTARE SET COD_UNIC = ?, DATA_STARE = CURRENT_TIMESTAMP "
                       "WHERE AN = ? AND LN = ? AND CIF = ?",
                       values);
        // Without the settlement row nothing of the month was stored: not a save.
        if (st.RowsAffected() < 1)
            throw core::DbError(core::Format("Decontul lunii %02d.%d nu a fost scris in baza de date.",
                                             k.iLuna, k.iAn));
    });
    core::IstoricDecont scris;
    // The action is recorded with the user's name and the settlement as it stood before the save.
    // The history is read back so the returned value is what the next save checks against.
    RuleazaParte(Parte::Centralizator, kSemnatura, [&] {
        core::ConsemneazaActiune(
            tr, k.strCIF, k.iAn, k.iLuna,
            bFinalizare ? core::ActiuneDecont::Finalizare : core::ActiuneDecont::Salvare,
            core::NumeUtilizator(tr.Db()), anterior);
        scris = core::CitesteIstoricDecont(tr, k.strCIF, k.iAn, k.iLuna);
    });
    return scris;
}

} // namespace month
