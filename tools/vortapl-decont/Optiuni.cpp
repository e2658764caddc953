/*
 * Reads the command line in one pass into Optiuni, then checks the result as a whole. In the pass,
 * each argument is classified as a flag, an option that takes the next argument as its value, the
 * verb (the first argument without "--"), or a further argument. The checks that follow refuse
 * options that belong to another verb, missing or extra arguments, and unknown table or extract
 * names. Every refusal returns nullopt with the message in strEroare. kUtilizare is the usage text
 * printed with it.
 */
#include "Optiuni.h"

#include <set>

// main prints this on --help and, after the error line, on every usage error.
const char* const kUtilizare =
    "Utilizare: vortapl-decont [OPTIUNI] COMANDA [ARGUMENTE]\n"
    "\n"
    "Comenzi:\n"
    "  show [--json]                  starea lunii, centralizatorul si totalurile tabelelor;\n"
    "                                 cu --json, fiecare persoana din fiecare tabel\n"
    "  check                          verificarile dinaintea salvarii, cate una pe linie\n"
    "  export [--out DOSAR]           decontul criptat pentru KRENO (luna finalizata)\n"
    "  annex TABEL --pdf FISIER       anexa unui tabel: art80, art85, art93_4, l116, l72\n"
    "  extract EXTRAS --pdf FISIER    extrasul: pontaj, statdeplata, centralizator\n"
    "  import [--timesheet FISIER] [--payroll FISIER] [--d112 FISIER] [--wage-fund N]\n"
    "         [--dry-run] [--force]     pontajul si statul de plata din fisierele programului\n"
    "                                 de salarii (CSV, XLSX, D112), verificate si salvate;\n"
    "                                 refuzat cat timp altcineva are luna deschisa\n"
    "  backup FISIER                  copia de siguranta a bazei de date, facuta de Firebird\n"
    "  restore FISIER                 reface baza de date din copie (refacuta alaturi,\n"
    "                                 verificata, abia apoi pusa in locul ei)\n"
    "                                 Pe un server, copia si restaurarea le face doar\n"
    "                                 administratorul (ISC_USER=SYSDBA si ISC_PASSWORD).\n"
    "\n"
    "Optiuni:\n"
    "  --home DOSAR      dosarul de lucru (implicit $VORTAPL_HOME, apoi dosarul curent)\n"
    "  --database BAZA   gazda[/port]:cale pe un server Firebird, sau un fisier (implicit\n"
    "                    $VORTAPL_DATABASE, apoi conexiune.ini si VORTAPL.DAT din dosarul de\n"
    "                    lucru); utilizatorul si parola: ISC_USER si ISC_PASSWORD\n"
    "  --cif CIF         angajatorul (implicit angajatorul implicit)\n"
    "  --month LL.AAAA   luna (implicit luna de lucru: luna dinaintea celei curente)\n"
    "  --help, --version\n"
    "\n"
    "Stare la iesire: 0 reusita, 1 refuzat sau eroare, 2 comanda gresita.\n";

std::optional<Optiuni> CitesteOptiuni(const std::vector<std::string>& args, std::string& strEroare) {
    Optiuni o;
    // The first argument that is not an option must be one of these verbs.
    static const std::set<std::string> kVerbe = {"show",   "check",  "export", "annex",
                                                 "extract", "import", "backup", "restore"};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and advances i past it. It refuses a
        // missing value, an empty one, or one starting with "--", so "--cif --month" is not read
        // as CIF "--month". For {"--cif","123","show"}, i goes from 0 to 1, then the loop moves to
        // "show".
        auto valoare = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
                strEroare = "Optiunea " + a + " cere o valoare.";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h")
            o.bAjutor = true;
        else if (a == "--version")
            o.bVersiune = true;
        else if (a == "--home") {
            if (!valoare(o.strHome))
                return std::nullopt;
        } else if (a == "--database") {
            if (!valoare(o.strBazaDeDate))
                return std::nullopt;
        } else if (a == "--cif") {
            if (!valoare(o.strCIF))
                return std::nullopt;
        } else if (a == "--month") {
            if (!valoare(o.strLuna))
                return std::nullopt;
        } else if (a == "--out") {
            if (!valoare(o.strOut))
                return std::nullopt;
        } else if (a == "--pdf") {
            if (!valoare(o.strPdf))
                return std::nullopt;
        } else if (a == "--timesheet") {
            if (!valoare(o.strPontaj))
                return std::nullopt;
        } else if (a == "--payroll") {
            if (!valoare(o.strStat))
                return std::nullopt;
        } else if (a == "--d112") {
            if (!valoare(o.strD112))
                return std::nullopt;
        } else if (a == "--wage-fund") {
            if (!valoare(o.strFond))
                return std::nullopt;
        } else if (a == "--dry-run")
            o.bDryRun = true;
        else if (a == "--force")
            o.bForce = true;
        else if (a == "--json")
            o.bJson = true;
        else if (a.rfind("--", 0) == 0) {
            strEroare = "Optiune necunoscuta: " + a;
            return std::nullopt;
        } else if (o.strVerb.empty()) {
            if (!kVerbe.count(a)) {
                strEroare = "Comanda necunoscuta: " + a;
                return std::nullopt;
            }
            o.strVerb = a;
        } else
            o.argumente.push_back(a);
    }
    // Help and version skip every check below, so they need no verb; unknown options were already
    // refused in the loop.
    if (o.bAjutor || o.bVersiune)
        return o;
    if (o.strVerb.empty()) {
        strEroare = "Lipseste comanda.";
        return std::nullopt;
    }
    // Each verb takes only what it uses: an option given to the wrong verb is a mistake.
    const bool bPdf = o.strVerb == "annex" || o.strVerb == "extract";
    const bool bCopie = o.strVerb == "backup" || o.strVerb == "restore";
    // Any import-only option, including a bare --dry-run or --force, marks the line as an import.
    const bool bImport = !o.strPontaj.empty() || !o.strStat.empty() || !o.strD112.empty() ||
                         !o.strFond.empty() || o.bDryRun || o.bForce;
    // Each option is accepted only with its verb. backup and restore additionally refuse --cif and
    // --month, while --home and --database still apply to them.
    if ((o.bJson && o.strVerb != "show") || (!o.strOut.empty() && o.strVerb != "export") ||
        (!o.strPdf.empty() && !bPdf) || (bImport && o.strVerb != "import") ||
        (bCopie && (!o.strCIF.empty() || !o.strLuna.empty()))) {
        strEroare = "Optiune care nu se potriveste comenzii " + o.strVerb + ".";
        return std::nullopt;
    }
    // Requiring exactly one argument here is what makes the front() calls below valid for annex
    // and extract.
    if (bPdf && (o.argumente.size() != 1 || o.strPdf.empty())) {
        strEroare = "Comanda " + o.strVerb + " cere un nume de tabel si --pdf FISIER.";
        return std::nullopt;
    }
    static const std::set<std::string> kAnexe = {"art80", "art85", "art93_4", "l116", "l72"};
    static const std::set<std::string> kExtrase = {"pontaj", "statdeplata", "centralizator"};
    // The names match the keys of the table map in main, whose at() would throw on any other name.
    if (o.strVerb == "annex" && !kAnexe.count(o.argumente.front())) {
        strEroare = "Tabel necunoscut: " + o.argumente.front() + " (art80, art85, art93_4, l116, l72).";
        return std::nullopt;
    }
    if (o.strVerb == "extract" && !kExtrase.count(o.argumente.front())) {
        strEroare =
            "Extras necunoscut: " + o.argumente.front() + " (pontaj, statdeplata, centralizator).";
        return std::nullopt;
    }
    // --dry-run or --force alone is not enough; at least one source must be named.
    if (o.strVerb == "import" && o.strPontaj.empty() && o.strStat.empty() && o.strD112.empty() &&
        o.strFond.empty()) {
        strEroare = "Comanda import cere cel putin un fisier (--timesheet, --payroll, --d112) sau "
                    "--wage-fund.";
        return std::nullopt;
    }
    if (bCopie && o.argumente.size() != 1) {
        strEroare = "Comanda " + o.strVerb + " cere un fisier.";
        return std::nullopt;
    }
    // show, check, export and import take no positional argument; the first extra one is named in
    // the message.
    if (!bPdf && !bCopie && !o.argumente.empty()) {
        strEroare = "Argument in plus: " + o.argumente.front();
        return std::nullopt;
    }
    return o;
}
