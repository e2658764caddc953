#pragma once
// The settlement month of one employer as data: its key, its persons (the conventions running
// in it), the timesheet, the payroll, the wage fund, the five law tables and the summary that
// splits each scheme into deduction and refund. An edit recomputes what depends on it, person
// by person (timesheet -> the person's record -> payroll -> law tables -> totals -> summary),
// and reports what changed; the pages show the month, the printouts, the export and the
// command-line tool read it. Added from the conventions, loaded from and saved into the
// database in one transaction.

#include "core/IstoricDecont.h"
#include "month/ConventiiLuna.h"
#include "month/LawRules.h"
#include "month/MonthKey.h"
#include "month/MonthTotals.h"
#include "month/Pontaj.h"
#include "month/RepartizareSubventii.h"
#include "month/StatDePlata.h"
#include "month/TabelLege.h"
#include "month/ValidareSalvare.h"

#include <QObject>

#include <array>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

class _NConstanteSistem;
class _NZileNelucratoare;

namespace core {
class Database;
class Transaction;
} // namespace core

namespace month {

// What the computations read besides the month: the system constants of any month (-1 for one
// a month lacks), the legal holidays (weekends only without them) and the employer's mode of
// calculation.
struct Context {
    lawrules::Constanta constante;
    const _NZileNelucratoare* pSarbatori = nullptr;
    bool bFaraRotunjire = false;
};

// The context of the lists the program keeps: the constants are read from the list when the
// month computes, so constants entered later are seen without building the month again.
Context ContextDin(_NConstanteSistem& constante, const _NZileNelucratoare* pSarbatori,
                   bool bFaraRotunjire = false);

// The parts of a month, in the order of the main window's tabs, which is also the order in
// which a save writes them.
enum class Parte {
    Centralizator,
    Conventii,
    Pontaj,
    StatDePlata,
    Art80,
    Art85,
    L116,
    L72,
    Art93_4,
    Count
};

// The five law tables in their tab order, and the part of each.
constexpr std::array<lawrules::Tabel, 5> kTabele = {lawrules::Tabel::Art80, lawrules::Tabel::Art85,
                                                    lawrules::Tabel::L116, lawrules::Tabel::L72,
                                                    lawrules::Tabel::Art93_4};
Parte ParteTabel(lawrules::Tabel t);
const lawtable::Definitie& Definitie(lawrules::Tabel t);

// What an edit changed, for the views to show again.
struct Schimbari {
    bool bStructura = false;  // rows added or removed, or the month replaced: show it all again
    std::vector<int> pontaj;  // timesheet rows
    std::vector<int> stat;    // payroll rows
    std::array<std::vector<int>, 5> lege; // person rows of each law table, kTabele order
    std::array<bool, 5> totaluriLege{};    // total rows of each law table
    bool bFond = false;                    // wage fund and TCAD
    bool bCentralizator = false;           // the summary's amounts

    bool Empty() const;
};

// A save that could not be written: the part that refused (its tab is shown) and the message,
// explained for the user.
class EroareSalvare : public std::runtime_error {
public:
    EroareSalvare(Parte parte, const std::string& strMesaj)
        : std::runtime_error(strMesaj), m_parte(parte) {}
    Parte parte() const { return m_parte; }

private:
    Parte m_parte;
};

class Month : public QObject {
    Q_OBJECT
public:
    // A new month from the conventions running in it, the norms taken over from the employer's
    // last saved month. Null with the reason in strEroare (already explained for the user) when
    // the database could not be read.
    static std::unique_ptr<Month> Add(core::Database& db, const MonthKey& key, Context ctx,
                                      std::string& strEroare);
    // A saved month as it was stored.
    static std::unique_ptr<Month> Load(core::Database& db, const MonthKey& key, Context ctx,
                                       std::string& strEroare);
    // Norms of a new month taken over from a saved one: by the convention's key (CNP LUNG) and,
    // failing that, by the personal code.
    struct Norme {
        std::map<std::string, std::string> dupaCheie, dupaCnp;
    };
    // A new month of the given conventions, without the database: what Add builds once it has
    // read them (tests and tools give their own).
    static std::unique_ptr<Month> Build(const MonthKey& key, Context ctx, ConventiiLuna conventii,
                                        const Norme& norme = {});
    // An empty month on the calendar of the key, without persons.
    Month(const MonthKey& key, Context ctx);
    ~Month() override;

    const MonthKey& Key() const { return m_key; }
    const Context& Ctx() const { return m_ctx; }
    // A finalized month is shown as it was saved; no edit changes it.
    bool Finalizata() const { return m_bFinalizata; }
    // A month another accountant has open for editing, shown as it was last saved: no edit
    // changes it and it is never saved.
    void SetDoarVizualizare() { m_bDoarVizualizare = true; }
    bool DoarVizualizare() const { return m_bDoarVizualizare; }
    // Whether the month refuses every edit: finalized, or only viewed.
    bool Blocata() const { return m_bFinalizata || m_bDoarVizualizare; }
    // The settlement as stored when the month was opened (or last saved from here): who saved,
    // finalized and reopened it, and the version a save checks the stored one against.
    const core::IstoricDecont& Istoric() const { return m_istoric; }
    int CodUnic() const { return m_iCodUnic; }
    const LunaLucru& Luna() const { return m_pontaj.Luna(); }

    const ConventiiLuna& Conventii() const { return m_conventii; }
    const Pontaj& Timesheet() const { return m_pontaj; }
    const StatDePlata& Payroll() const { return m_stat; }
    const TabelLege& LawTable(lawrules::Tabel t) const;
    double FS() const { return m_totaluri.FS; }
    double TCAD() const { return m_totaluri.TCAD; }
    // PROC_ANGAJATOR of the month as the constants editor shows it ("" when missing).
    const std::string& RataText() const { return m_strRata; }
    const MonthTotals& Totals() const { return m_totaluri; }
    // The summary: deducted and refunded per row (RandSubventii order).
    const Repartizare& Summary() const { return m_centralizator; }

    // --- timesheet ------------------------------------------------------------------------
    // Day codes and norms are taken as typed and corrected as the timesheet's rules say (a code
    // a day does not accept becomes "X" or "0", a norm other than 6, 7, 8 becomes 8, a person
    // under 18 gets 6). False (nothing changed) on a finalized month, a row that does not exist
    // or a day outside the person's convention.
    bool SetDayCode(int iRand, int iZi, const std::string& strCod);
    bool SetNorm(int iRand, const std::string& strNorma);
    // Personal code and name of a row added by hand; strEroare says why when refused.
    bool SetIdentity(int iRand, const std::string& strCnp, const std::string& strNume,
                     std::string& strEroare);
    // "Aplica norma 8": 8 hours, 6 for a person under 18 in the month.
    bool ApplyNorm8();
    // "Marcheaza prezent": every working day of each convention gets the norm's hours.
    bool MarkPresent();
    // A row added by hand at the end of the timesheet; its index, or -1 on a finalized month.
    int AddTimesheetRow();
    // Only a row added by hand can go; false for a person of a convention.
    bool RemoveTimesheetRow(int iRand);

    // Many rows at once, as a file gives them: the codes of the days listed and the norm (when
    // given) of each row, then every row recomputed and what changed reported once. Days
    // outside a row's convention are left as they are. False on a finalized month.
    struct ZileRand {
        int iRand = -1;
        std::vector<std::pair<int, std::string>> zile; // (day, code)
        std::string strNorma;                          // "" keeps the row's norm
    };
    bool SetTimesheetRows(const std::vector<ZileRand>& randuri);

    // --- payroll --------------------------------------------------------------------------
    // Whole lei, as typed ("" reads as 0); strEroare says why a text is refused.
    bool SetIncome(int iRand, const std::string& strVenit, std::string& strEroare);
    bool SetIncomeCbfs(int iRand, const std::string& strVenit, std::string& strEroare);
    bool SetPayrollNote(int iRand, const std::string& strText);
    // Incomes of many rows at once ("" for an income the file does not give); recomputed and
    // reported once. False on a finalized month or an income that is no whole number of lei.
    struct VenituriRand {
        int iRand = -1;
        std::optional<std::string> venit, venitCbfs;
    };
    bool SetIncomes(const std::vector<VenituriRand>& randuri, std::string& strEroare);

    // --- law tables -----------------------------------------------------------------------
    // A cell the user types into (observations, the validity of Law 72, the exemption flag).
    bool SetLawCell(lawrules::Tabel t, int iRand, lawtable::Rol rol, const std::string& strText);

    // --- wage fund ------------------------------------------------------------------------
    // FS in whole lei; TCAD follows it. strEroare when TCAD falls outside its range.
    bool SetWageFund(double fFS, std::string& strEroare);

    // --- check and save -------------------------------------------------------------------
    // The checks a save runs first (the shell asks about the warnings).
    RezultatValidare Check() const;
    // Writes the month as one settlement in the caller's transaction: after checking that the
    // stored settlement is still the one this month was opened on, the settlement row, its
    // detail rows, a fresh settlement code, when finalizing the state 1, and who did it.
    // Returns the settlement as it then stands. Throws EroareSalvare (the part that refused,
    // the message explained; a settlement changed meanwhile says by whom) on any failure; the
    // caller's transaction is then to be rolled back. Every statement goes to the trace log.
    core::IstoricDecont Save(core::Transaction& tr, bool bFinalizare);
    // The whole save: a transaction of its own, committed; false with the part and the message
    // (logged already) when it could not be written, the database then as it was. A month only
    // viewed is never written.
    bool Save(core::Database& db, bool bFinalizare, Parte& parte, std::string& strMesaj);

    // A system constant as the month's computations read it: -1 when missing.
    double Constanta(const std::string& strCS, int iAn, int iLuna) const;

signals:
    void Changed(const month::Schimbari& schimbari);

private:
    void CitesteIstoric(core::Transaction& tr, std::string& strEroare);
    // One income of a payroll row (the month's or the sick leave's), checked, then recomputed.
    bool SetVenit(int iRand, std::string RandStat::*pCamp, const std::string& strVenit,
                  std::string& strEroare);
    void Construieste(const Norme& norme);
    void Leaga(); // rows to their persons' records
    int ZileLuc() const;
    // Propagation of a change of the records of the given persons.
    void OreSchimbate(const std::vector<const __tagDATECONVENTIIANGAJATOR*>& persoane,
                      Schimbari& s);
    void VenituriSchimbate(const std::vector<const __tagDATECONVENTIIANGAJATOR*>& persoane,
                           Schimbari& s);
    void CalculeazaTabel(int iTabel,
                         const std::vector<const __tagDATECONVENTIIANGAJATOR*>& persoane,
                         bool bOre, Schimbari& s);
    void Totalizeaza(int iTabel, Schimbari& s);
    void RecalculeazaCentralizator(Schimbari& s);
    bool Recalculeaza(const std::vector<int>& randuriPontaj, Schimbari& s);
    void Anunta(Schimbari& s);
    TabelLege& Tabel(int iTabel) { return m_tabele[static_cast<size_t>(iTabel)]; }

    MonthKey m_key;
    Context m_ctx;
    bool m_bFinalizata = false;
    bool m_bDoarVizualizare = false;
    core::IstoricDecont m_istoric;
    int m_iCodUnic = 0;
    std::string m_strRata;
    ConventiiLuna m_conventii;
    Pontaj m_pontaj;
    StatDePlata m_stat;
    std::vector<TabelLege> m_tabele; // kTabele order
    MonthTotals m_totaluri;
    Repartizare m_centralizator;
    // Rows of each part by the person's record, for the propagation of a change.
    std::multimap<const __tagDATECONVENTIIANGAJATOR*, int> m_randStat;
    std::array<std::multimap<const __tagDATECONVENTIIANGAJATOR*, int>, 5> m_randLege;
    std::multimap<const __tagDATECONVENTIIANGAJATOR*, int> m_randPontaj;
    mutable std::map<std::tuple<std::string, int, int>, double> m_constante;

    friend class MonthStore;
};

} // namespace month

Q_DECLARE_METATYPE(month::Schimbari)
