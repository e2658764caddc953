/*
 * Imports a month's timesheet and payroll files (xlsx or csv) and a D112 declaration into the
 * month. CitestePontaj and CitesteStat read the rows, finding the columns or reusing ones already
 * chosen. Planifica reads the month without changing it, matches each row to the month's
 * conventions by personal code, and builds a Plan. The Plan holds the persons accepted with their
 * days, norm and incomes, the rows rejected with reasons, the persons with no row, and the D112
 * hour differences. Aplica then writes the plan to the month as one batch of timesheet rows and
 * one of incomes. TextPlan renders the plan as text for the user.
 */
#include "import/ImportLuna.h"

#include "core/ConventiiCache.h"
#include "core/ValueFunctions.h"
#include "month/Month.h"
#include "month/MonthKey.h"
#include "tabular/CititorCsv.h"
#include "tabular/CititorXlsx.h"

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

namespace importuri {
namespace {

// The month's timesheet and payroll rows of each personal code (the convention's key or its
// corrected code), in row order.
struct Index {
    // Row indexes are keyed by the corrected code.
    std::map<std::string, std::vector<int>> pontaj, stat;
    std::map<std::string, std::string> cnpCorect; // any code of a person -> the corrected one

    explicit Index(const month::Month& m) {
        for (int i = 0; i < m.Timesheet().Count(); ++i) {
            const month::RandPontaj& r = m.Timesheet().Rand(i);
            // Rows added by hand and rows without a record are skipped, so an import never targets
            // them.
            if (r.AdaugatManual() || !r.pRecord)
                continue;
            pontaj[r.strCnp].push_back(i);
            // Timesheet rows assign while payroll rows only try_emplace, so for a code seen in
            // both the timesheet's mapping wins.
            cnpCorect[r.strCnp] = r.strCnp;
            cnpCorect[r.strCnpLung] = r.strCnp;
        }
        for (int i = 0; i < m.Payroll().Count(); ++i) {
            const month::RandStat& r = m.Payroll().Rand(i);
            if (!r.pRecord)
                continue;
            stat[r.strCnp].push_back(i);
            cnpCorect.try_emplace(r.strCnp, r.strCnp);
            cnpCorect.try_emplace(r.strCnpLung, r.strCnp);
        }
    }
    // The corrected code of a personal code of the month, "" for a person the month lacks.
    std::string Cnp(const std::string& strCnp) const {
        // For example, a row with strCnp "A" and strCnpLung "B" makes both "A" and "B" map to "A".
        const auto it = cnpCorect.find(strCnp);
        return it == cnpCorect.end() ? std::string() : it->second;
    }
};

PersoanaImport& Persoana(std::map<std::string, PersoanaImport>& persoane, const month::Month& m,
                         const Index& idx, const std::string& strCnp) {
    // The first call for a code creates the entry and fills it from the month. Later calls return
    // the same entry untouched, so each file's values add to it.
    auto [it, nou] = persoane.try_emplace(strCnp);
    PersoanaImport& p = it->second;
    if (nou) {
        p.strCnp = strCnp;
        if (auto r = idx.pontaj.find(strCnp); r != idx.pontaj.end())
            p.randuriPontaj = r->second;
        if (auto r = idx.stat.find(strCnp); r != idx.stat.end())
            p.randuriStat = r->second;
        // The hours add up lucrate over all the person's timesheet rows, with a missing value
        // counting as 0. The name comes from the last timesheet row and is then overwritten by the
        // first payroll row, if there is one.
        for (int i : p.randuriPontaj) {
            const month::RandPontaj& r = m.Timesheet().Rand(i);
            p.strNume = r.strNume;
            p.iOreActuale += r.lucrate.value_or(0);
        }
        if (!p.randuriStat.empty()) {
            const month::RandStat& r = m.Payroll().Rand(p.randuriStat.front());
            p.strNume = r.strNume;
            p.strVenitActual = r.strVenit;
        }
    }
    return p;
}

// The lines of the file where each personal code appears, to refuse one given twice.
template <class R>
std::map<std::string, std::vector<int>> Linii(const std::vector<R>& randuri, const Index& idx) {
    // Rows with a problem and codes the month lacks are left out. The key is the corrected code,
    // so a person given once by each of their two codes counts as given twice.
    std::map<std::string, std::vector<int>> linii;
    for (const R& r : randuri)
        if (!r.problema)
            if (const std::string cnp = idx.Cnp(r.strCnp); !cnp.empty())
                linii[cnp].push_back(r.iLinie);
    return linii;
}

// For example, {3, 7} gives "3, 7".
std::string ListaLinii(const std::vector<int>& linii) {
    std::string s;
    for (int l : linii)
        s += (s.empty() ? "" : ", ") + std::to_string(l);
    return s;
}

// Why the person's row cannot be taken as a whole (empty when it can): the identity of the
// row first, then each rule a row of the file must keep.
template <class R>
std::string MotivPersoana(const R& r, const Index& idx,
                          const std::map<std::string, std::vector<int>>& linii) {
    if (r.problema)
        return r.problema->strMotiv;
    const std::string cnp = idx.Cnp(r.strCnp);
    if (cnp.empty())
        return "CNP-ul " + r.strCnp + " nu are nicio conventie in luna decontului";
    // Planifica builds linii from the same rows and index, so at() finds every code that reaches
    // this point.
    if (const auto& l = linii.at(cnp); l.size() > 1)
        return "CNP-ul apare de mai multe ori in fisier (liniile " + ListaLinii(l) + ")";
    return {};
}

void Respinge(Plan& plan, const std::string& strFisier, int iLinie, const std::string& strCnp,
              const std::string& strNume, const std::string& strMotiv) {
    plan.respinse.push_back({strFisier, iLinie, strCnp, strNume, strMotiv});
}

// Whole lei from a file's amount: a part of a leu is not a payroll's typing and is refused.
bool Lei(double f, std::string& strLei) {
    // Allows a rounding error of up to a millionth. For example, 1500.0000001 gives "1500", while
    // 1500.5, a negative amount or one above 1e15 is refused.
    if (f < 0 || f > 1e15 || std::fabs(f - std::round(f)) > 1e-6)
        return false;
    strLei = core::Format("%.0f", std::round(f));
    return true;
}

} // namespace

bool CitesteTabel(const std::string& strCale, Tabel& tabel, EroareTabel& eroare,
                  const std::string& strFoaie) {
    // Only the last five characters are compared, ignoring case. Any path not ending in ".xlsx",
    // including ".xls", a missing extension or a path of under five characters, is read as CSV.
    const std::string ext = strCale.size() >= 5 ? strCale.substr(strCale.size() - 5) : "";
    std::string jos = ext;
    for (char& c : jos)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return jos == ".xlsx" ? CitesteXlsx(strCale, strFoaie, tabel, eroare)
                          : CitesteCsv(strCale, tabel, eroare);
}

bool CitestePontaj(const std::string& strCale, int iAn, int iLuna, const CoduriPontaj& coduri,
                   std::vector<RandPontaj>& randuri, std::string& strEroare,
                   ColoanePontaj* pColoane, const std::string& strFoaie) {
    Tabel tabel;
    EroareTabel eroare;
    ColoanePontaj coloane;
    // Columns passed with iCnp >= 0 are used as they are, without searching the header. Otherwise
    // the columns are searched for and, when pColoane is given, written back so the caller can
    // keep them. A failed read or search sets strEroare from EroareTabel.
    const bool bDate = pColoane && pColoane->iCnp >= 0;
    if (!CitesteTabel(strCale, tabel, eroare, strFoaie) ||
        (!bDate && !GasesteColoanePontaj(tabel, iAn, iLuna, coloane, eroare))) {
        strEroare = eroare.Text();
        return false;
    }
    if (bDate)
        coloane = *pColoane;
    else if (pColoane)
        *pColoane = coloane;
    randuri = ExtragePontaj(tabel, coloane, coduri, iAn, iLuna);
    return true;
}

bool CitesteStat(const std::string& strCale, std::vector<RandStat>& randuri,
                 std::string& strEroare, ColoaneStat* pColoane, const std::string& strFoaie) {
    Tabel tabel;
    EroareTabel eroare;
    ColoaneStat coloane;
    // The columns are handled as in CitestePontaj, but the search needs no year, month or codes.
    const bool bDate = pColoane && pColoane->iCnp >= 0;
    if (!CitesteTabel(strCale, tabel, eroare, strFoaie) ||
        (!bDate && !GasesteColoaneStat(tabel, coloane, eroare))) {
        strEroare = eroare.Text();
        return false;
    }
    if (bDate)
        coloane = *pColoane;
    else if (pColoane)
        *pColoane = coloane;
    randuri = ExtrageStat(tabel, coloane);
    return true;
}

bool VerificaLunaD112(const DeclaratieD112& decl, const month::MonthKey& key,
                      const std::string& strFisier, std::string& strEroare) {
    // A year of zero means the declaration gives no month, and it is accepted. Otherwise both the
    // year and the month must match the key.
    if (!decl.iAn || (decl.iAn == key.iAn && decl.iLuna == key.iLuna))
        return true;
    strEroare = core::Format("Declaratia %s este pentru luna %02d.%d, nu pentru %s.",
                             strFisier.c_str(), decl.iLuna, decl.iAn, key.Text().c_str());
    return false;
}

std::string Respins::Text() const {
    std::string s = strFisier;
    // Gives forms such as "file, linia 5: Name (CNP c): reason". A line of 0 or less drops the
    // line part, and a missing name or code leaves only the other one.
    if (iLinie > 0)
        s += ", linia " + std::to_string(iLinie);
    s += ": ";
    if (!strNume.empty() && !strCnp.empty())
        s += strNume + " (CNP " + strCnp + "): ";
    else if (!strNume.empty() || !strCnp.empty())
        s += strNume.empty() ? "(CNP " + strCnp + "): " : strNume + ": ";
    return s + strMotiv;
}

Plan Planifica(const month::Month& m, const Fisiere& f) {
    Plan plan;
    const Index idx(m);
    const LunaLucru& luna = m.Luna();
    // D is the number of days in the month. File days past D are never read.
    const int D = luna.iZile;
    std::map<std::string, PersoanaImport> persoane;

    if (f.pontaj) {
        const auto linii = Linii(*f.pontaj, idx);
        for (const RandPontaj& r : *f.pontaj) {
            // Reasons are checked in this order: the row's own problem, a code the month lacks,
            // then a code given on more than one line.
            if (std::string motiv = MotivPersoana(r, idx, linii); !motiv.empty()) {
                Respinge(plan, f.strFisierPontaj, r.iLinie, r.strCnp, r.strNume, motiv);
                continue;
            }
            const std::string cnp = idx.Cnp(r.strCnp);
            const auto itRanduri = idx.pontaj.find(cnp);
            // A person with only payroll rows passes MotivPersoana but has no timesheet rows.
            if (itRanduri == idx.pontaj.end()) {
                Respinge(plan, f.strFisierPontaj, r.iLinie, r.strCnp, r.strNume,
                         "persoana nu are pontaj in luna decontului");
                continue;
            }
            // A day the file gives belongs to one of the person's conventions or is left empty;
            // the code must be one the day takes.
            std::string motiv;
            std::array<std::string, 31> zile;
            int iLucrate = 0;
            // The loop stops at the first reason, so only the first bad day of a row is reported.
            for (int d = 1; d <= D && motiv.empty(); ++d) {
                const std::string& cod = r.zile[static_cast<size_t>(d - 1)].strCod;
                bool bInConventie = false;
                // A day is inside the person's conventions when any one of their timesheet rows
                // leaves it unlocked.
                for (int i : itRanduri->second)
                    bInConventie = bInConventie || !m.Timesheet().ZiBlocata(i, d);
                const bool bLibera = luna.IsNelucratoare(d);
                if (!bInConventie) {
                    // Outside the conventions, an empty day, "0" or "X" is accepted and stays
                    // empty in zile, so Aplica sends nothing for it.
                    if (!cod.empty() && cod != "0" && cod != "X")
                        motiv = "ziua " + std::to_string(d) + " are codul " + cod +
                                " dar este in afara conventiei";
                    continue;
                }
                // A day off left empty or marked 0 (as payroll programs write the days nobody
                // works) is the timesheet's X, as the month itself takes a 0 typed on it.
                if (cod.empty() || (bLibera && cod == "0")) {
                    if (!bLibera)
                        motiv = "ziua " + std::to_string(d) + " este zi lucratoare si nu are cod";
                    else
                        zile[static_cast<size_t>(d - 1)] = "X";
                    continue;
                }
                if (!IsValidDayCode(cod, bLibera)) {
                    motiv = cod == "X" ? "ziua " + std::to_string(d) +
                                             " este zi lucratoare si nu poate fi X"
                                       : "codul " + cod + " nu este permis in ziua " +
                                             std::to_string(d) +
                                             (bLibera ? " (zi nelucratoare)" : "");
                    continue;
                }
                zile[static_cast<size_t>(d - 1)] = cod;
                // A day counts as worked only when CitesteInt reads its code as above zero.
                iLucrate += CitesteInt(cod) > 0 ? 1 : 0;
            }
            if (!motiv.empty()) {
                Respinge(plan, f.strFisierPontaj, r.iLinie, r.strCnp, r.strNume, motiv);
                continue;
            }
            PersoanaImport& p = Persoana(persoane, m, idx, cnp);
            p.bPontaj = true;
            p.zile = zile;
            p.iZileLucrate = iLucrate;
            // Without a norm in the file a person keeps the one the month gives.
            const std::string& actuala = m.Timesheet().Rand(itRanduri->second.front()).strNorma;
            // The norm is the file's nonzero norm, else the month's norm when IsNormaValida
            // accepts it, else "6" for a person under 18 and "8" otherwise.
            p.strNorma = r.iNorma ? std::to_string(r.iNorma)
                         : IsNormaValida(actuala)
                             ? actuala
                             : (IsSub18(cnp, luna.iAn, luna.iLuna) ? "6" : "8");
        }
    }

    if (f.stat) {
        const auto linii = Linii(*f.stat, idx);
        for (const RandStat& r : *f.stat) {
            if (std::string motiv = MotivPersoana(r, idx, linii); !motiv.empty()) {
                Respinge(plan, f.strFisierStat, r.iLinie, r.strCnp, r.strNume, motiv);
                continue;
            }
            const std::string cnp = idx.Cnp(r.strCnp);
            std::string venit, cbfs;
            if (!idx.stat.count(cnp)) {
                Respinge(plan, f.strFisierStat, r.iLinie, r.strCnp, r.strNume,
                         "persoana nu are stat de plata in luna decontului");
                continue;
            }
            // The CBFS amount is checked only when the row gives one.
            if (!Lei(r.fVenit, venit) || (r.bCbfs && !Lei(r.fCbfs, cbfs))) {
                Respinge(plan, f.strFisierStat, r.iLinie, r.strCnp, r.strNume,
                         "venitul se trece in lei intregi, fara bani");
                continue;
            }
            PersoanaImport& p = Persoana(persoane, m, idx, cnp);
            p.venit = venit;
            if (r.bCbfs)
                p.venitCbfs = cbfs;
        }
    }

    // D112 entries are not checked for duplicates: a later entry for the same person overwrites
    // the hours and income of an earlier one. A person who appears only in D112 still gets an
    // entry.
    if (f.d112) {
        std::map<std::string, const AsiguratD112*> dupaCnp;
        for (const AsiguratD112& a : f.d112->asigurati) {
            const std::string cnp = idx.Cnp(a.strCnp);
            if (cnp.empty()) {
                Respinge(plan, f.strFisierD112, a.poz.iLinie, a.strCnp, a.strNume,
                         "CNP-ul " + a.strCnp + " nu are nicio conventie in luna decontului");
                continue;
            }
            PersoanaImport& p = Persoana(persoane, m, idx, cnp);
            p.fOreD112 = a.fOre;
            p.fVenitD112 = a.fVenit;
            // The declaration's incomes fill the payroll of a person the payroll file does
            // not give.
            if (!p.venit && !p.randuriStat.empty()) {
                std::string venit;
                if (Lei(a.fVenit, venit))
                    p.venit = venit;
                else
                    Respinge(plan, f.strFisierD112, a.poz.iLinie, a.strCnp, a.strNume,
                             "venitul se trece in lei intregi, fara bani");
            }
        }
    }

    for (auto& [cnp, p] : persoane) {
        // Totals count only persons with a new income. The current total adds the current income
        // as CitesteInt reads it. The new total adds the new income, or the current one when only
        // the CBFS income is new.
        if (p.venit || p.venitCbfs) {
            plan.fVenitActual += CitesteInt(p.strVenitActual);
            plan.fVenitNou += std::stod(p.venit.value_or(p.strVenitActual.empty()
                                                             ? std::string("0")
                                                             : p.strVenitActual));
        }
        // The declaration has no days: its hours are set beside the timesheet's, never taken.
        if (p.fOreD112) {
            int iOre = 0;
            if (p.bPontaj)
                for (const std::string& cod : p.zile)
                    iOre += CitesteInt(cod) > 0 ? CitesteInt(cod) : 0;
            else
                iOre = p.iOreActuale;
            // Differences of half an hour or less are ignored. For example, D112 declaring 160
            // hours against 152 in the timesheet is listed.
            if (std::fabs(*p.fOreD112 - iOre) > 0.5)
                plan.diferente.push_back(core::Format(
                    "%s (CNP %s): D112 declara %.0f ore lucrate, pontajul are %d", p.strNume.c_str(),
                    cnp.c_str(), *p.fOreD112, iOre));
        }
        plan.persoane.push_back(std::move(p));
    }
    // The persons of the month no file gives a row for.
    for (const auto& [cnp, randuri] : idx.pontaj)
        if (!persoane.count(cnp) && (f.pontaj || f.stat))
            plan.faraRand.push_back(m.Timesheet().Rand(randuri.front()).strNume + " (CNP " + cnp +
                                    ")");
    return plan;
}

bool Aplica(month::Month& m, const Plan& plan, std::string& strEroare) {
    // Both checks come before any write, so a refused month is left unchanged.
    if (m.Finalizata()) {
        strEroare = "Luna este finalizata: nu se mai poate importa in ea.";
        return false;
    }
    if (m.DoarVizualizare()) {
        strEroare = "Luna este deschisa doar pentru vizualizare: nu se poate importa in ea.";
        return false;
    }
    std::vector<month::Month::ZileRand> zile;
    std::vector<month::Month::VenituriRand> venituri;
    for (const PersoanaImport& p : plan.persoane) {
        if (p.bPontaj)
            for (int i : p.randuriPontaj) {
                month::Month::ZileRand z;
                z.iRand = i;
                z.strNorma = p.strNorma;
                for (int d = 1; d <= m.Luna().iZile; ++d)
                    if (!p.zile[static_cast<size_t>(d - 1)].empty())
                        z.zile.emplace_back(d, p.zile[static_cast<size_t>(d - 1)]);
                zile.push_back(std::move(z));
            }
        if (p.venit || p.venitCbfs)
            for (int i : p.randuriStat)
                venituri.push_back({i, p.venit, p.venitCbfs});
    }
    // The timesheet batch is written first, then the incomes. Each batch is written only when it
    // has rows, and SetIncomes sets strEroare itself when it fails.
    if (!zile.empty() && !m.SetTimesheetRows(zile)) {
        strEroare = "Pontajul lunii nu a putut fi scris.";
        return false;
    }
    if (!venituri.empty() && !m.SetIncomes(venituri, strEroare))
        return false;
    return true;
}

std::string TextPlan(const Plan& plan) {
    std::ostringstream out;
    for (const PersoanaImport& p : plan.persoane) {
        out << p.strNume << " (CNP " << p.strCnp << "):";
        if (p.bPontaj)
            out << " pontaj " << p.iZileLucrate << " zile lucrate, norma " << p.strNorma
                << " (acum " << p.iOreActuale << " ore);";
        if (p.venit)
            out << " venit " << *p.venit << " (acum "
                << (p.strVenitActual.empty() ? "0" : p.strVenitActual) << ");";
        if (p.venitCbfs)
            out << " venit CBFS " << *p.venitCbfs << ";";
        out << "\n";
    }
    for (const Respins& r : plan.respinse)
        out << "Respins: " << r.Text() << "\n";
    for (const std::string& s : plan.faraRand)
        out << "Fara rand in fisiere: " << s << "\n";
    for (const std::string& s : plan.diferente)
        out << "Diferenta: " << s << "\n";
    // The last line gives counts of persons and rejected rows, and the income totals rounded to
    // whole lei.
    out << core::Format("Total: %d persoane, %d randuri respinse, venituri %.0f (acum %.0f)\n",
                        static_cast<int>(plan.persoane.size()),
                        static_cast<int>(plan.respinse.size()), plan.fVenitNou,
                        plan.fVenitActual);
    return out.str();
}

} // namespace importuri
