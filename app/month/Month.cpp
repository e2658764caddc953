/*
 * Keeps one employer's month in memory: a timesheet, a payroll and one law table per entry of
 * kTabele, all built from the month's conventions, plus the totals and the summary split from
 * them. Add builds a new month from the database and the last saved norms, Build does the same
 * from conventions and norms handed in, and Load reads back a stored month; Add and Load read in
 * one read-only snapshot, and all three end with Leaga, which maps each convention record to its
 * rows. Every edit refuses a locked month, then pushes its effect down one path: timesheet hours
 * to the payroll, hours and incomes to the law tables, their totals to the summary. The rows
 * touched along the way are gathered in one Schimbari, and Anunta emits Changed once per edit when
 * it is not empty.
 */
#include "month/Month.h"

#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/Lists.h"
#include "core/MesajEroareBD.h"
#include "core/TraceLog.h"
#include "core/ValueFunctions.h"
#include "month/Definitii.h"
#include "month/FondSalarii.h"
#include "month/MonthStore.h"

#include <QString>

#include <algorithm>

namespace month {

using lawtable::Rol;

namespace {

const auto RO = core::TransactionMode::ReadOnly;
const auto WAIT = core::LockResolution::Wait;

// Adds an index only once, so a row touched twice in one edit is listed once; CalculeazaTabel
// relies on its list growing only when a new row joins it.
void Adauga(std::vector<int>& v, int i) {
    if (std::find(v.begin(), v.end(), i) == v.end())
        v.push_back(i);
}

// A whole number of lei as the payroll takes it: digits only; an empty text is no income yet.
bool VenitValid(const std::string& strVenit) {
    // At most 15 characters, the rest decided by IsNumeric; a text refused here is refused before
    // any row is touched.
    return strVenit.size() <= 15 && IsNumeric(strVenit);
}

} // namespace

// Any table not named below, Niciunul included, maps to the Art. 93^4 part.
Parte ParteTabel(lawrules::Tabel t) {
    switch (t) {
    case lawrules::Tabel::Art80:
        return Parte::Art80;
    case lawrules::Tabel::Art85:
        return Parte::Art85;
    case lawrules::Tabel::L116:
        return Parte::L116;
    case lawrules::Tabel::L72:
        return Parte::L72;
    default:
        return Parte::Art93_4;
    }
}

// Same fallback as ParteTabel: any other table, Niciunul included, gets the Art. 93^4 definition.
const lawtable::Definitie& Definitie(lawrules::Tabel t) {
    switch (t) {
    case lawrules::Tabel::Art80:
        return lawtable::Art80();
    case lawrules::Tabel::Art85:
        return lawtable::Art85();
    case lawrules::Tabel::L116:
        return lawtable::L116();
    case lawrules::Tabel::L72:
        return lawtable::L72();
    default:
        return lawtable::Art93_4();
    }
}

// Empty only when no flag is set and no part lists a row; a law table counts as changed when its
// rows or only its totals changed.
bool Schimbari::Empty() const {
    if (bStructura || bFond || bCentralizator || !pontaj.empty() || !stat.empty())
        return false;
    for (size_t i = 0; i < lege.size(); ++i)
        if (!lege[i].empty() || totaluriLege[i])
            return false;
    return true;
}

Context ContextDin(_NConstanteSistem& constante, const _NZileNelucratoare* pSarbatori,
                   bool bFaraRotunjire) {
    Context ctx;
    _NConstanteSistem* pConstante = &constante;
    // The lambda keeps the address of constante, not a copy of it, so the constants list must
    // outlive this Context and every Month built from it.
    ctx.constante = [pConstante](const std::string& strCS, int iAn, int iLuna) {
        return pConstante->GetValoare(strCS, iAn, iLuna);
    };
    ctx.pSarbatori = pSarbatori;
    ctx.bFaraRotunjire = bFaraRotunjire;
    return ctx;
}

// One TabelLege per kTabele entry, in the same order, so a table's position in kTabele is also its
// index in m_tabele, m_randLege and the change lists.
Month::Month(const MonthKey& key, Context ctx) : m_key(key), m_ctx(std::move(ctx)) {
    m_pontaj.m_luna = MakeLunaLucru(key.iAn, key.iLuna, m_ctx.pSarbatori);
    m_tabele.reserve(kTabele.size());
    for (lawrules::Tabel t : kTabele)
        m_tabele.emplace_back(Definitie(t));
}

Month::~Month() = default;

const TabelLege& Month::LawTable(lawrules::Tabel t) const {
    const auto it = std::find(kTabele.begin(), kTabele.end(), t);
    return m_tabele[static_cast<size_t>(it - kTabele.begin())];
}

double Month::Constanta(const std::string& strCS, int iAn, int iLuna) const {
    // Constants do not change while a month is open: each is looked up once.
    const auto key = std::make_tuple(strCS, iAn, iLuna);
    auto it = m_constante.find(key);
    // A missing lookup function yields -1, the same "not defined" the constants list gives, and
    // that -1 is cached like any other value.
    if (it == m_constante.end())
        it = m_constante
                 .emplace(key, m_ctx.constante ? m_ctx.constante(strCS, iAn, iLuna) : -1.0)
                 .first;
    return it->second;
}

int Month::ZileLuc() const {
    // Truncated to a whole number; a missing ZILELUC constant gives -1.
    return static_cast<int>(Constanta("ZILELUC", m_key.iAn, m_key.iLuna));
}

// --- building ---------------------------------------------------------------------------

namespace {

void CitesteConventii(core::Transaction& tr, Month& m, ConventiiLuna& conventii,
                      std::string& strRata, std::string& strEroare) {
    const MonthKey& k = m.Key();
    std::string strText;
    // A failure to read the conventions replaces strEroare rather than appending to it, unlike
    // Incepe and CitesteIstoric.
    if (!core::RunPartLogged(
            tr, "LoadDate (CString strCIF)",
            [&](core::Statement& st) { conventii.Citeste(st, k.strCIF, k.iAn, k.iLuna); },
            &strText))
        strEroare = strText;
    // The rate as the constants editor shows it, with the number of decimals it keeps.
    core::RunPartLogged(
        tr, "GetCSAsString(CString strCS, int iAnul, int iLuna, CString& strVal)",
        [&](core::Statement& st) {
            // Perioada() is compared with AN*100 + LN, so it is a year*100+month number, e.g.
            // 202403 for March 2024.
            st.Execute("SELECT A.VALOARE, B.PINTREAGA, B.ZECIMALE FROM ATN_CS AS A, "
                       "ATN_PROPRIETATI_CS AS B WHERE A.CS = B.CS AND A.AN*100 + A.LN = ? AND "
                       "A.CS = ? AND B.VALID = 1",
                       {std::int64_t(k.Perioada()), std::string("PROC_ANGAJATOR")});
            // No row for the month leaves strRata as it was, and a failure of this part is not
            // copied into strEroare.
            if (!st.Fetch())
                return;
            const int dec = st.GetInt("ZECIMALE");
            // Decimals outside 0..4 leave the rate unset; with ZECIMALE 2 a value of 0.5 reads
            // "0.50".
            if (dec >= 0 && dec <= 4)
                strRata = core::Format("%.*f", dec, st.GetDouble("VALOARE"));
        });
}

// A month is read in one transaction: one snapshot of the database, so its version, its
// conventions and its tables are one committed state even while another desk saves it.
// False (the error logged under strSemnatura, its text in strEroare) when none can start.
bool Incepe(core::Transaction& tr, const std::string& strSemnatura, std::string& strEroare) {
    try {
        tr.Start();
        return true;
    } catch (const core::DbError& e) {
        core::WriteLog(core::ErrorLine(strSemnatura, e.what()));
        // Messages pile up one per line, so a caller may see several failures of one read.
        strEroare += (strEroare.empty() ? "" : "\n") + core::MesajEroareBD(e.what());
        return false;
    }
}

// The end of a month's read: nothing was changed, so a failure to end it loses nothing.
void Termina(core::Transaction& tr, const std::string& strSemnatura) {
    try {
        tr.Commit();
    } catch (const core::DbError& e) {
        core::WriteLog(core::ErrorLine(strSemnatura, e.what()));
    }
}

} // namespace

std::unique_ptr<Month> Month::Add(core::Database& db, const MonthKey& key, Context ctx,
                                  std::string& strEroare) {
    auto m = std::make_unique<Month>(key, std::move(ctx));
    core::Transaction tr(db, RO);
    // The norm is typed once: a new month takes each person's norm from the employer's last
    // saved month, matched by the convention's key or else by the personal code.
    Norme norme;
    if (Incepe(tr, "Month::Add", strEroare)) {
        m->CitesteIstoric(tr, strEroare);
        CitesteConventii(tr, *m, m->m_conventii, m->m_strRata, strEroare);
        // Norms are read only when there is a person to give them to.
        if (m->m_conventii.Count() > 0)
            core::RunPartLogged(tr, "CPontajDlg::TakeOverNorms()", [&](core::Statement& st) {
                MonthStore::CitesteNorme(st, *m, norme);
            });
        Termina(tr, "Month::Add");
    }
    // Runs whether or not the read succeeded; after a failed start the month has no conventions
    // and no norms, so it is built empty and strEroare says why.
    m->Construieste(norme);
    return m;
}

std::unique_ptr<Month> Month::Build(const MonthKey& key, Context ctx, ConventiiLuna conventii,
                                    const Norme& norme) {
    auto m = std::make_unique<Month>(key, std::move(ctx));
    m->m_conventii = std::move(conventii);
    // Built without the database, the rate is the PROC_ANGAJATOR constant with two decimals, while
    // Add and Load take the decimals kept with the constant.
    m->m_strRata = core::Format("%.2f", m->Constanta("PROC_ANGAJATOR", key.iAn, key.iLuna));
    m->Construieste(norme);
    return m;
}

void Month::Construieste(const Norme& norme) {
    const auto& normeCheie = norme.dupaCheie;
    const auto& normeCnp = norme.dupaCnp;
    const int n = m_conventii.Count();
    m_pontaj.m_randuri.reserve(static_cast<size_t>(n));
    m_stat.m_randuri.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The rows below keep this record's address and Leaga keys its maps by it, so the records
        // must stay where they are for as long as the rows do.
        __tagDATECONVENTIIANGAJATOR& rec = m_conventii.Record(i);
        RandPontaj p = m_pontaj.RandNou();
        p.strCnpLung = rec[slot::CNP];
        p.strCnp = rec[slot::CNP_CORECT];
        p.strNume = rec[slot::NUME] + " " + rec[slot::PRENUME];
        p.pRecord = &rec;
        // The norm found by the convention's key wins; the personal code is tried only when the
        // key is missing, so a person under a new convention still keeps last month's norm.
        if (auto it = normeCheie.find(p.strCnpLung); it != normeCheie.end())
            p.strNorma = it->second;
        else if (auto jt = normeCnp.find(p.strCnp); jt != normeCnp.end())
            p.strNorma = jt->second;
        m_pontaj.MarcheazaZile(p);
        m_pontaj.m_randuri.push_back(std::move(p));

        RandStat s;
        s.strCnpLung = rec[slot::CNP];
        s.strCnp = rec[slot::CNP_CORECT];
        s.strNume = rec[slot::NUME] + " " + rec[slot::PRENUME];
        s.pRecord = &rec;
        m_stat.m_randuri.push_back(std::move(s));

        // A convention whose type and date fit no table gets timesheet and payroll rows but no law
        // table row.
        const lawrules::Tabel t = lawrules::TabelPentru(rec[slot::TIP_MA], rec[slot::DOC_DATA]);
        if (t != lawrules::Tabel::Niciunul)
            m_tabele[static_cast<size_t>(std::find(kTabele.begin(), kTabele.end(), t) -
                                         kTabele.begin())]
                .Adauga(rec);
    }
    // Leaga must run before Recalculeaza, which reaches each person's payroll and law rows through
    // its maps.
    Leaga();
    // A norm taken over shows its row's maximum and NOL at once, and the hours reach the
    // payroll and the law tables, as if the row had been typed.
    std::vector<int> randuri;
    for (int i = 0; i < m_pontaj.Count(); ++i)
        if (IsNormaValida(m_pontaj.Rand(i).strNorma))
            randuri.push_back(i);
    Schimbari s;
    // The change set is not announced: building never emits Changed.
    if (!randuri.empty())
        Recalculeaza(randuri, s);
}

std::unique_ptr<Month> Month::Load(core::Database& db, const MonthKey& key, Context ctx,
                                   std::string& strEroare) {
    auto m = std::make_unique<Month>(key, std::move(ctx));
    core::Transaction tr(db, RO);
    if (Incepe(tr, "Month::Load", strEroare)) {
        m->CitesteIstoric(tr, strEroare);
        CitesteConventii(tr, *m, m->m_conventii, m->m_strRata, strEroare);
        MonthStore::Incarca(tr, *m, strEroare);
        Termina(tr, "Month::Load");
    }
    m->Leaga();
    // The loaded tables show what was stored; the summary of a month still being built is the
    // split of the totals they hold, as a recomputation would give it.
    if (!m->m_bFinalizata) {
        Schimbari s;
        m->RecalculeazaCentralizator(s);
    }
    return m;
}

void Month::CitesteIstoric(core::Transaction& tr, std::string& strEroare) {
    // Read in the snapshot the month is read in: the version is the one of the data shown,
    // so a save landing after it makes the next save of this month refused rather than
    // overwrite what it never showed.
    try {
        m_istoric = core::CitesteIstoricDecont(tr, m_key.strCIF, m_key.iAn, m_key.iLuna);
    } catch (const core::DbError& e) {
        core::WriteLog(core::ErrorLine("CitesteIstoricDecont()", e.what()));
        strEroare += (strEroare.empty() ? "" : "\n") + core::MesajEroareBD(e.what());
    }
}

void Month::Leaga() {
    // Rebuilds every map from record address to row index; it must run again after any change that
    // moves rows, as RemoveTimesheetRow does, or the maps point at the wrong rows. Rows without a
    // record are left out, so rows added by hand are never reached by propagation.
    m_randPontaj.clear();
    m_randStat.clear();
    for (int i = 0; i < m_pontaj.Count(); ++i)
        if (const auto* rec = m_pontaj.Rand(i).pRecord)
            m_randPontaj.emplace(rec, i);
    for (int i = 0; i < m_stat.Count(); ++i)
        if (const auto* rec = m_stat.Rand(i).pRecord)
            m_randStat.emplace(rec, i);
    for (size_t t = 0; t < m_tabele.size(); ++t) {
        m_randLege[t].clear();
        for (int i = 0; i < m_tabele[t].Count(); ++i)
            if (const auto* rec = m_tabele[t].Rand(i).pRecord)
                m_randLege[t].emplace(rec, i);
    }
}

// --- propagation ------------------------------------------------------------------------

bool Month::Recalculeaza(const std::vector<int>& randuriPontaj, Schimbari& s) {
    // Read once for all rows; -1 when the constant is missing.
    const int iZileLuc = ZileLuc();
    std::vector<const __tagDATECONVENTIIANGAJATOR*> persoane;
    for (int i : randuriPontaj) {
        // Each row asked for is listed as changed even when its hours stay the same; only rows
        // whose hours moved pass their person on.
        Adauga(s.pontaj, i);
        // A hand-added row has no record; its null is still passed on but finds no row in the
        // maps.
        if (m_pontaj.Recalculeaza(i, iZileLuc))
            persoane.push_back(m_pontaj.Rand(i).pRecord);
    }
    if (!persoane.empty())
        OreSchimbate(persoane, s);
    // True when at least one row's hours changed.
    return !persoane.empty();
}

void Month::OreSchimbate(const std::vector<const __tagDATECONVENTIIANGAJATOR*>& persoane,
                         Schimbari& s) {
    // The payroll takes the new hours; an income not typed yet counts as 0 from now on.
    std::vector<const __tagDATECONVENTIIANGAJATOR*> venituri;
    auto recalculeazaStat = [&](int i) {
        RandStat& r = m_stat.m_randuri[static_cast<size_t>(i)];
        m_stat.PreiaOre(r);
        Adauga(s.stat, i);
        if (m_stat.Recalculeaza(r))
            venituri.push_back(r.pRecord);
    };
    for (int i = 0; i < m_stat.Count(); ++i) {
        RandStat& r = m_stat.m_randuri[static_cast<size_t>(i)];
        // An empty income becomes "0" and is recomputed on every call, not only for the persons
        // named: in a month where no income was typed yet, the first hours change sets every
        // payroll row to 0.
        const bool bGol = r.strVenit.empty();
        if (bGol)
            r.strVenit = "0";
        // The first call computes every payroll row; later calls only the rows with an empty
        // income and then those of the named persons.
        if (bGol || !m_stat.m_bCalculat)
            recalculeazaStat(i);
    }
    // m_bCalculat is read before it is set below, so the first call does not compute the named
    // persons' rows a second time.
    if (m_stat.m_bCalculat)
        for (const auto* rec : persoane)
            for (auto [it, end] = m_randStat.equal_range(rec); it != end; ++it)
                recalculeazaStat(it->second);
    m_stat.m_bCalculat = true;
    // Every law table takes the hours of the persons whose hours changed.
    for (size_t t = 0; t < m_tabele.size(); ++t)
        CalculeazaTabel(static_cast<int>(t), persoane, true, s);
    // Incomes moved by the new hours then reach the tables that follow incomes, with bOre false so
    // the hours are not taken again.
    if (!venituri.empty())
        VenituriSchimbate(venituri, s);
    // Recomputed here even when VenituriSchimbate already did it, so a change of hours alone still
    // refreshes the summary.
    RecalculeazaCentralizator(s);
}

void Month::VenituriSchimbate(const std::vector<const __tagDATECONVENTIIANGAJATOR*>& persoane,
                              Schimbari& s) {
    for (size_t t = 0; t < m_tabele.size(); ++t)
        if (m_tabele[t].Def().bRecalcLaVenituri)
            CalculeazaTabel(static_cast<int>(t), persoane, false, s);
    RecalculeazaCentralizator(s);
}

void Month::CalculeazaTabel(int iTabel,
                            const std::vector<const __tagDATECONVENTIIANGAJATOR*>& persoane,
                            bool bOre, Schimbari& s) {
    TabelLege& tabel = Tabel(iTabel);
    // The month's cached Constanta, so each constant a table asks for is looked up once per month.
    const lawrules::Constanta cs = [this](const std::string& c, int an, int ln) {
        return Constanta(c, an, ln);
    };
    std::vector<int>& schimbate = s.lege[static_cast<size_t>(iTabel)];
    auto calculeaza = [&](int i) {
        RandLege& r = tabel.m_randuri[static_cast<size_t>(i)];
        if (bOre)
            tabel.PreiaOre(r);
        tabel.Calculeaza(r, m_key.iAn, m_key.iLuna, cs);
        Adauga(schimbate, i);
    };
    const size_t inainte = schimbate.size();
    // The first computation of a table covers all its rows, whoever was named; afterwards only the
    // rows m_randLege gives for the named persons are redone, and one person may have several.
    if (!tabel.m_bCalculat) {
        for (int i = 0; i < tabel.Count(); ++i)
            calculeaza(i);
        tabel.m_bCalculat = true;
    } else {
        for (const auto* rec : persoane)
            for (auto [it, end] = m_randLege[static_cast<size_t>(iTabel)].equal_range(rec);
                 it != end; ++it)
                calculeaza(it->second);
    }
    // Totals follow when a new row joined the list, when the table has no rows (so its totals are
    // still written), or when its totals were already redone in this edit; the last covers a row
    // computed again after Adauga had listed it, which leaves the list the same size. Example: row
    // 3 joining an empty list grows it from 0 to 1, so totals follow.
    if (schimbate.size() > inainte || tabel.Count() == 0 || s.totaluriLege[static_cast<size_t>(iTabel)])
        Totalizeaza(iTabel, s);
}

void Month::Totalizeaza(int iTabel, Schimbari& s) {
    TabelLege& t = Tabel(iTabel);
    // The definition names the fields of m_totaluri that take the exemption and the subsidy; both
    // are written unconditionally, so every definition in use must set both member pointers.
    const auto [fScutire, fSubventie] = t.Totalizeaza(m_ctx.bFaraRotunjire);
    m_totaluri.*t.Def().pScutire = fScutire;
    m_totaluri.*t.Def().pSubventie = fSubventie;
    s.totaluriLege[static_cast<size_t>(iTabel)] = true;
}

void Month::RecalculeazaCentralizator(Schimbari& s) {
    // The summary is rebuilt whole from the totals each time, never patched.
    m_centralizator = RepartizeazaSubventii(m_totaluri);
    s.bCentralizator = true;
}

void Month::Anunta(Schimbari& s) {
    // An edit that changed nothing emits no signal.
    if (!s.Empty())
        emit Changed(s);
}

// --- timesheet edits --------------------------------------------------------------------

bool Month::SetDayCode(int iRand, int iZi, const std::string& strCod) {
    // Days are 1-based, day 1 is element 0; a day ZiBlocata reports, or a locked month, refuses
    // the code before anything changes.
    if (Blocata() || iRand < 0 || iRand >= m_pontaj.Count() || iZi < 1 ||
        iZi > Luna().iZile || m_pontaj.ZiBlocata(iRand, iZi))
        return false;
    m_pontaj.m_randuri[static_cast<size_t>(iRand)].zile[static_cast<size_t>(iZi - 1)] = strCod;
    Schimbari s;
    Recalculeaza({iRand}, s);
    Anunta(s);
    return true;
}

bool Month::SetNorm(int iRand, const std::string& strNorma) {
    if (Blocata() || iRand < 0 || iRand >= m_pontaj.Count())
        return false;
    // Stored without a check; Recalculeaza works from whatever text is there.
    m_pontaj.m_randuri[static_cast<size_t>(iRand)].strNorma = strNorma;
    Schimbari s;
    Recalculeaza({iRand}, s);
    Anunta(s);
    return true;
}

bool Month::SetIdentity(int iRand, const std::string& strCnp, const std::string& strNume,
                        std::string& strEroare) {
    // Only rows added by hand take a new identity; a row of a convention keeps the convention's.
    if (Blocata() || iRand < 0 || iRand >= m_pontaj.Count() ||
        !m_pontaj.Rand(iRand).AdaugatManual())
        return false;
    if (strCnp.size() > 13 || !IsNumeric(strCnp)) {
        strEroare = "CNP-ul se scrie cu cel mult 13 cifre: " + strCnp;
        return false;
    }
    // Counted in QString characters, not in bytes of the UTF-8 text, so a letter with a diacritic
    // counts once.
    if (QString::fromStdString(strNume).size() > kLungimeNume) {
        strEroare = core::Format("Nume poate sa aiba doar %d caractere!", kLungimeNume);
        return false;
    }
    RandPontaj& r = m_pontaj.m_randuri[static_cast<size_t>(iRand)];
    r.strCnp = strCnp;
    r.strNume = strNume;
    Schimbari s;
    Recalculeaza({iRand}, s);
    Anunta(s);
    return true;
}

bool Month::ApplyNorm8() {
    if (Blocata())
        return false;
    std::vector<int> randuri;
    for (int i = 0; i < m_pontaj.Count(); ++i) {
        RandPontaj& r = m_pontaj.m_randuri[static_cast<size_t>(i)];
        // Every row gets a norm, overwriting one already typed: "8" when the value
        // GetAnLunaNastere gives plus 1800, that is 18 in the year part of a year*100+month
        // number, is below the period. E.g. 200503 + 1800 = 202303 < 202401 gives "8"; 200601 +
        // 1800 = 202401 is not below 202401 and gives "6".
        r.strNorma = GetAnLunaNastere(r.strCnp) + 1800 < m_key.Perioada() ? "8" : "6";
        randuri.push_back(i);
    }
    Schimbari s;
    Recalculeaza(randuri, s);
    Anunta(s);
    return true;
}

bool Month::MarkPresent() {
    if (Blocata())
        return false;
    const LunaLucru& luna = Luna();
    std::vector<int> randuri;
    for (int i = 0; i < m_pontaj.Count(); ++i) {
        RandPontaj& r = m_pontaj.m_randuri[static_cast<size_t>(i)];
        // Every row is recomputed, hand-added ones too, though only rows with a record get days.
        randuri.push_back(i);
        const __tagDATECONVENTIIANGAJATOR* rec = r.pRecord;
        if (!rec)
            continue; // a row added by hand, or a person the month no longer holds
        // Present means the norm's hours: a row without a norm yet gets the one "Aplica
        // norma 8" would give it, rather than a month of empty days counted as absences.
        if (!IsNormaValida(r.strNorma))
            r.strNorma = IsSub18(r.strCnp, luna.iAn, luna.iLuna) ? "6" : "8";
        const int iStart = rec->DateNumber(slot::DATA_START);
        const int iSfarsit = rec->DateNumber(slot::DATA_SFARSIT);
        // Only working days inside the convention's start and end dates are filled, with the norm
        // as the day's code; every other day keeps what it had.
        for (int d = 1; d <= luna.iZile; ++d)
            if (!luna.IsNelucratoare(d) && IsInPeriod(luna.Data(d), iStart, iSfarsit))
                r.zile[static_cast<size_t>(d - 1)] = r.strNorma;
    }
    Schimbari s;
    Recalculeaza(randuri, s);
    Anunta(s);
    return true;
}

int Month::AddTimesheetRow() {
    if (Blocata())
        return -1;
    // Announced as a structural change only: the new row has no hours to propagate yet. Returns
    // its index, or -1 when the month is locked.
    RandPontaj r = m_pontaj.RandNou();
    m_pontaj.MarcheazaZile(r);
    m_pontaj.m_randuri.push_back(std::move(r));
    Schimbari s;
    s.bStructura = true;
    Anunta(s);
    return m_pontaj.Count() - 1;
}

bool Month::RemoveTimesheetRow(int iRand) {
    if (Blocata() || iRand < 0 || iRand >= m_pontaj.Count() ||
        !m_pontaj.Rand(iRand).AdaugatManual())
        return false;
    // Erasing shifts the later rows down by one, so Leaga rebuilds the maps before anything uses
    // them.
    m_pontaj.m_randuri.erase(m_pontaj.m_randuri.begin() + iRand);
    Leaga();
    Schimbari s;
    s.bStructura = true;
    Anunta(s);
    return true;
}

bool Month::SetTimesheetRows(const std::vector<ZileRand>& randuri) {
    if (Blocata())
        return false;
    std::vector<int> atinse;
    for (const ZileRand& r : randuri) {
        // Rows out of range are skipped silently and the call still returns true; days outside the
        // month or locked keep their code.
        if (r.iRand < 0 || r.iRand >= m_pontaj.Count())
            continue;
        RandPontaj& rand = m_pontaj.m_randuri[static_cast<size_t>(r.iRand)];
        for (const auto& [iZi, strCod] : r.zile)
            if (iZi >= 1 && iZi <= Luna().iZile && !m_pontaj.ZiBlocata(r.iRand, iZi))
                rand.zile[static_cast<size_t>(iZi - 1)] = strCod;
        // An empty norm leaves the row's norm as it was.
        if (!r.strNorma.empty())
            rand.strNorma = r.strNorma;
        atinse.push_back(r.iRand);
    }
    Schimbari s;
    Recalculeaza(atinse, s);
    Anunta(s);
    return true;
}

// --- payroll edits ----------------------------------------------------------------------

namespace {
std::string MesajVenit(const std::string& strVenit) {
    return "Venitul se introduce in lei, numai cu cifre, fara zecimale: \"" + strVenit + "\"";
}
} // namespace

bool Month::SetIncome(int iRand, const std::string& strVenit, std::string& strEroare) {
    return SetVenit(iRand, &RandStat::strVenit, strVenit, strEroare);
}

bool Month::SetIncomeCbfs(int iRand, const std::string& strVenit, std::string& strEroare) {
    return SetVenit(iRand, &RandStat::strVenitCbfs, strVenit, strEroare);
}

// pCamp picks the income field, strVenit or strVenitCbfs, so both setters share one check and one
// propagation.
bool Month::SetVenit(int iRand, std::string RandStat::*pCamp, const std::string& strVenit,
                     std::string& strEroare) {
    if (Blocata() || iRand < 0 || iRand >= m_stat.Count())
        return false;
    // Checked before the field is written, so a refused text leaves the row as it was.
    if (!VenitValid(strVenit)) {
        strEroare = MesajVenit(strVenit);
        return false;
    }
    RandStat& r = m_stat.m_randuri[static_cast<size_t>(iRand)];
    r.*pCamp = strVenit;
    Schimbari s;
    Adauga(s.stat, iRand);
    // The tables follow only when the payroll row's recomputation reports a change.
    if (m_stat.Recalculeaza(r))
        VenituriSchimbate({r.pRecord}, s);
    Anunta(s);
    return true;
}

bool Month::SetPayrollNote(int iRand, const std::string& strText) {
    if (Blocata() || iRand < 0 || iRand >= m_stat.Count())
        return false;
    // A note changes no amount: the row is listed for display and nothing is recomputed.
    m_stat.m_randuri[static_cast<size_t>(iRand)].strSemnatura = strText;
    Schimbari s;
    Adauga(s.stat, iRand);
    Anunta(s);
    return true;
}

bool Month::SetIncomes(const std::vector<VenituriRand>& randuri, std::string& strEroare) {
    if (Blocata())
        return false;
    // Every value of every row is checked before any is written, so one bad income refuses the
    // whole batch and leaves all rows untouched; an absent value keeps its field.
    for (const VenituriRand& r : randuri)
        for (const auto* v : {&r.venit, &r.venitCbfs})
            if (*v && !VenitValid(**v)) {
                strEroare = MesajVenit(**v);
                return false;
            }
    Schimbari s;
    std::vector<const __tagDATECONVENTIIANGAJATOR*> persoane;
    for (const VenituriRand& r : randuri) {
        if (r.iRand < 0 || r.iRand >= m_stat.Count())
            continue;
        RandStat& rand = m_stat.m_randuri[static_cast<size_t>(r.iRand)];
        if (r.venit)
            rand.strVenit = *r.venit;
        if (r.venitCbfs)
            rand.strVenitCbfs = *r.venitCbfs;
        Adauga(s.stat, r.iRand);
        if (m_stat.Recalculeaza(rand))
            persoane.push_back(rand.pRecord);
    }
    if (!persoane.empty())
        VenituriSchimbate(persoane, s);
    Anunta(s);
    return true;
}

// --- law tables -------------------------------------------------------------------------

bool Month::SetLawCell(lawrules::Tabel t, int iRand, Rol rol, const std::string& strText) {
    const auto it = std::find(kTabele.begin(), kTabele.end(), t);
    if (Blocata() || it == kTabele.end())
        return false;
    const int iTabel = static_cast<int>(it - kTabele.begin());
    TabelLege& tabel = Tabel(iTabel);
    // Only typed roles are accepted: the note and Valabil in any table that has the column, the
    // exemption flag only in Art. 80 and Art. 85; computed cells cannot be written here.
    const bool bTastat = rol == Rol::Observatie || rol == Rol::Valabil ||
                         (rol == Rol::Tasca && tabel.Def().CuScutire());
    if (!bTastat || iRand < 0 || iRand >= tabel.Count() || !tabel.Def().Col(rol))
        return false;
    RandLege& r = tabel.m_randuri[static_cast<size_t>(iRand)];
    tabel.CelulaRol(r, rol) = strText;
    Schimbari s;
    Adauga(s.lege[static_cast<size_t>(iTabel)], iRand);
    // The flag decides what enters the exemption, so the table's totals and the summary are redone
    // without recomputing any row.
    if (rol == Rol::Tasca) {
        Totalizeaza(iTabel, s);
        RecalculeazaCentralizator(s);
    }
    Anunta(s);
    return true;
}

// --- wage fund --------------------------------------------------------------------------

bool Month::SetWageFund(double fFS, std::string& strEroare) {
    if (Blocata())
        return false;
    m_totaluri.FS = fFS;
    m_totaluri.TCAD =
        CalculeazaTCAD(fFS, Constanta("PROC_ANGAJATOR", m_key.iAn, m_key.iLuna));
    Schimbari s;
    s.bFond = true;
    RecalculeazaCentralizator(s);
    Anunta(s);
    // The fund is stored and announced before the range check, so a value outside 0..kTCADMaxim
    // stays in the month and the caller gets only the message and false.
    if (!InInterval(m_totaluri.TCAD, 0, kTCADMaxim)) {
        strEroare = MesajInterval(0, kTCADMaxim);
        return false;
    }
    return true;
}

// --- check and save ---------------------------------------------------------------------

RezultatValidare Month::Check() const {
    // The conventions are checked against the month's SMB and the wage fund as typed.
    return VerificaSalvare(m_conventii.Lista(), m_key.iAn, m_key.iLuna,
                           Constanta("SMB", m_key.iAn, m_key.iLuna), m_totaluri.FS);
}

core::IstoricDecont Month::Save(core::Transaction& tr, bool bFinalizare) {
    // A month opened only for viewing throws the same EroareSalvare as a failed write, pinned to
    // the summary part.
    if (m_bDoarVizualizare)
        throw EroareSalvare(Parte::Centralizator,
                            core::Format("Luna %02d.%d este deschisa doar pentru vizualizare si "
                                         "nu poate fi salvata.",
                                         m_key.iLuna, m_key.iAn));
    return MonthStore::Scrie(tr, *this, bFinalizare);
}

bool Month::Save(core::Database& db, bool bFinalizare, Parte& parte, std::string& strMesaj) {
    // One read-write transaction for the whole save: either every part is written or, after the
    // rollback below, none.
    core::Transaction tr(db);
    try {
        tr.Start();
        core::IstoricDecont scris = Save(tr, bFinalizare);
        tr.Commit();
        // Saved again from here, the month is checked against what it wrote itself.
        m_istoric = std::move(scris);
        return true;
    } catch (const EroareSalvare& e) {
        parte = e.parte();
        strMesaj = e.what();
    } catch (const std::exception& e) {
        // The commit itself: logged as the save's own failure.
        core::WriteLog(core::ErrorLine("CVORTAPLDlg::OnAnexeSalveazamodificarile()", e.what()));
        parte = Parte::Centralizator;
        strMesaj = core::MesajEroareBD(e.what());
    }
    // Rollback errors are swallowed: the message already set is the one the caller gets.
    try {
        tr.Rollback();
    } catch (...) {
    }
    return false;
}

} // namespace month
