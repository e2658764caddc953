// vortapl-decont: the settlement month from the command line, over the same month model as the
// program, without a window or a display. Messages in Romanian, as the program's.
//
//   vortapl-decont [--home DIR] [--database DB] [--cif CIF] [--month MM.YYYY]
//                  show [--json] | check | export [--out DIR] | annex TABLE --pdf FILE |
//                  extract NAME --pdf FILE | import ... | backup FILE | restore FILE
//
// Exit status: 0 success, 1 refused (or an error), 2 a usage error. A finalized month is only
// read, like any other; import, the one verb that changes a month, holds the month's lock
// while it works, as the program does, and is refused a month another accountant has open.

#include "Iesiri.h"
#include "Import.h"
#include "Optiuni.h"

#include "core/CopieSiguranta.h"
#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/Lists.h"
#include "core/MesajEroareBD.h"
#include "core/Queries.h"
#include "core/SetariConexiune.h"
#include "platform/TimeZone.h"
#include "core/TraceLog.h"
#include "exchange/ExportLuna.h"
#include "month/Month.h"
#include "platform/Clock.h"
#include "print/Anexe.h"
#include "print/Extrase.h"
#include "print/TiparirePdf.h"

#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#ifndef VORTAPL_VERSION
#define VORTAPL_VERSION ""
#endif

namespace {

int Refuz(const std::string& strMesaj) {
    std::fprintf(stderr, "%s\n", strMesaj.c_str());
    return 1;
}

bool Scrie(const std::string& strText) {
    return std::fputs(strText.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

void Urma(const std::string& s) {
    core::WriteLog(s);
}

// The working folder: --home, then $VORTAPL_HOME, then the current folder.
std::string DosarLucru(const Optiuni& o) {
    if (!o.strHome.empty())
        return o.strHome;
    if (const char* env = std::getenv("VORTAPL_HOME"); env && *env)
        return env;
    return ".";
}

struct Sesiune {
    core::Database db;
    _NConstanteSistem constante;
    _NZileNelucratoare sarbatori;
    _NJudete judete;
};

// Opens the database as the program would from the working folder (the current folder by now):
// --database, then VORTAPL_DATABASE, then the server of the folder's settings, then its own
// VORTAPL.DAT; a server with the login of ISC_USER (or the user the settings remember) and
// ISC_PASSWORD, since a tool asks nothing. 0 once open, else the exit status (told already).
int Conecteaza(const std::optional<core::DatabaseLocation>& cerut, core::Database& db) {
    namespace fs = std::filesystem;
    std::string err;
    const auto setari = core::CitesteSetariConexiune(fs::current_path().string(), &err);
    if (!setari)
        return Refuz(err);
    const auto loc =
        cerut ? cerut : core::LocatiaBazeiDeDate(fs::current_path().string(), *setari, &err);
    if (!loc)
        return Refuz(err);
    if (!core::EnsureFirebirdLockFolder(&err))
        return Refuz(err);
    core::Credentials login = core::EmbeddedCredentials();
    if (loc->IsServer()) {
        login = core::CredentialsFromEnvironment();
        if (login.strUser.empty())
            login.strUser = setari->strUtilizator;
        if (login.strUser.empty() || login.strPassword.empty())
            return Refuz("Pentru baza de date " + loc->ConnectionString() +
                         " dati utilizatorul si parola in ISC_USER si ISC_PASSWORD.");
    } else if (!fs::exists(loc->strFile)) {
        return Refuz(cerut ? "Baza de date " + loc->strFile + " nu exista."
                           : "Dosarul de lucru " + fs::current_path().string() +
                                 " nu contine baza de date " + core::kDatabaseFile +
                                 ". Porniti o data programul VORTAPL in acest dosar.");
    }
    try {
        db.Connect(*loc, login, setari->iTimpAsteptare);
    } catch (const core::DbError& e) {
        Urma(e.what());
        return Refuz(core::MesajConectareBD(*loc, e.what()));
    }
    return 0;
}

// backup and restore, with their progress on the error output in steps of a tenth.
int CopieSauRestaurare(core::Database& db, const Optiuni& o) {
    const bool bCopie = o.strVerb == "backup";
    const std::string& strFisier = o.argumente.front();
    int iZecime = -1;
    const core::ProgresCopie progres = [&](std::int64_t iFacut, std::int64_t iTotal) {
        const int z = iTotal > 0 ? static_cast<int>(std::min<std::int64_t>(iFacut, iTotal) * 10 /
                                                    iTotal)
                                 : 0;
        if (z == iZecime)
            return;
        iZecime = z;
        std::fprintf(stderr, "%s: %d%%\n", bCopie ? "Copie de siguranta" : "Restaurare", z * 10);
    };
    try {
        if (bCopie)
            core::CopieSiguranta(db, strFisier, progres);
        else
            core::RestaurareCopie(db, strFisier, progres);
    } catch (const core::DbError& e) {
        Urma(e.what());
        return Refuz(core::MesajEroareBD(e.what()));
    }
    return Scrie(bCopie ? strFisier + "\n"
                        : "Baza de date a fost refacuta din copia " + strFisier + ".\n")
               ? 0
               : 1;
}

int RuleazaComanda(Optiuni o) {
    namespace fs = std::filesystem;
    // Files named on the command line are where the user stands, not in the working folder.
    std::optional<core::DatabaseLocation> cerut;
    if (!o.strBazaDeDate.empty()) {
        std::string err;
        cerut = core::ParseDatabaseLocation(o.strBazaDeDate, &err);
        if (!cerut) {
            std::fprintf(stderr, "--database: %s\n", err.c_str());
            return 2;
        }
        if (!cerut->IsServer())
            cerut->strFile = fs::absolute(cerut->strFile).string();
    }
    if (o.strVerb == "backup" || o.strVerb == "restore")
        o.argumente.front() = fs::absolute(o.argumente.front()).string();
    const std::string strDosar = DosarLucru(o);
    std::error_code ec;
    if (!fs::is_directory(strDosar, ec))
        return Refuz("Dosarul de lucru " + strDosar + " nu exista.");
    fs::current_path(strDosar, ec);
    if (ec)
        return Refuz("Dosarul de lucru " + strDosar + " nu poate fi folosit: " + ec.message());

    Sesiune s;
    core::SetStatementTrace(&Urma);
    if (const int cod = Conecteaza(cerut, s.db))
        return cod;
    if (o.strVerb == "backup" || o.strVerb == "restore")
        return CopieSauRestaurare(s.db, o);
    if (!s.constante.Load(s.db) || !s.sarbatori.Load(s.db) || !s.judete.Load(s.db))
        return Refuz("Listele programului nu au putut fi citite din baza de date.");

    std::string strCIF = o.strCIF;
    int iFara = 0;
    bool bAngajator = false;
    std::string strEroare;
    core::RunLogged(
        s.db, "vortapl-decont: angajatorul",
        [&](core::Statement& st) {
            if (strCIF.empty())
                st.Execute("SELECT CIF, TIP_CALCUL FROM ATN_AGENTI WHERE CURENT = 1");
            else
                st.Execute("SELECT CIF, TIP_CALCUL FROM ATN_AGENTI WHERE CIF = ?", {strCIF});
            if (st.Fetch()) {
                bAngajator = true;
                strCIF = st.GetText("CIF");
                iFara = st.IsNull("TIP_CALCUL") ? 0 : st.GetInt("TIP_CALCUL");
            }
        },
        core::TransactionMode::ReadOnly, core::LockResolution::Wait, &strEroare);
    if (!strEroare.empty())
        return Refuz(strEroare);
    if (!bAngajator)
        return Refuz(o.strCIF.empty()
                         ? "Nu exista nici un CIF setat ca implicit.\nVa rugam sa setati un CIF "
                           "implicit sau dati --cif CIF!"
                         : "Codul fiscal " + o.strCIF + " nu exista in baza de date!");

    month::MonthKey key = month::LunaDeLucru(strCIF, platform::Now());
    if (!o.strLuna.empty()) {
        const auto luna = month::ParseMonth(strCIF, o.strLuna);
        if (!luna) {
            std::fprintf(stderr, "Luna %s nu este de forma LL.AAAA.\n", o.strLuna.c_str());
            return 2;
        }
        key = *luna;
    }
    bool bExista = false;
    core::RunLogged(
        s.db, "vortapl-decont: decontul",
        [&](core::Statement& st) {
            st.Execute("SELECT COUNT(*) AS NR FROM ATO_RAPORTARE WHERE AN = ? AND LN = ? AND "
                       "CIF = ?",
                       {std::int64_t(key.iAn), std::int64_t(key.iLuna), key.strCIF});
            bExista = st.Fetch() && st.GetInt("NR") > 0;
        },
        core::TransactionMode::ReadOnly, core::LockResolution::Wait, &strEroare);
    if (!strEroare.empty())
        return Refuz(strEroare);
    const month::Context ctx = month::ContextDin(s.constante, &s.sarbatori, iFara != 0);
    if (o.strVerb == "import")
        return Importa(s.db, key, ctx, s.constante, s.sarbatori, o);
    if (!bExista)
        return Refuz("Nu exista nici o declaratie pentru CIF-ul " + key.strCIF + " pe luna " +
                     key.Text() + "!");
    auto m = month::Month::Load(s.db, key, ctx, strEroare);
    if (!strEroare.empty())
        return Refuz(strEroare);

    if (o.strVerb == "show") {
        try {
            return Scrie(o.bJson ? JsonLuna(*m) : TextLuna(*m)) ? 0 : 1;
        } catch (const std::exception& e) {
            return Refuz(e.what());
        }
    }
    if (o.strVerb == "check") {
        bool bOprit = false;
        const std::string text = TextVerificari(*m, bOprit);
        return Scrie(text) && !bOprit ? 0 : 1;
    }
    // What leaves for the agency or the printer is a finalized month, as in the program.
    if (!m->Finalizata())
        return Refuz("Luna " + key.Text() + " nu este finalizata: se exporta si se tiparesc "
                     "doar lunile finalizate.");
    if (o.strVerb == "export") {
        const std::string strOut = o.strOut.empty() ? fs::current_path().string() : o.strOut;
        if (!fs::is_directory(strOut, ec))
            return Refuz("Dosarul " + strOut + " nu exista.");
        std::string strCale;
        if (!ExportaLuna(s.db, *m, strOut, platform::Now(), strCale, strEroare))
            return Refuz(strEroare);
        return Scrie(strCale + "\n") ? 0 : 1;
    }
    const tiparire::Angajator a =
        tiparire::CitesteAngajator(s.db, s.judete, key.strCIF, m->CodUnic());
    tiparire::Document doc;
    if (o.strVerb == "annex") {
        static const std::map<std::string, lawrules::Tabel> kTabele = {
            {"art80", lawrules::Tabel::Art80},
            {"art85", lawrules::Tabel::Art85},
            {"art93_4", lawrules::Tabel::Art93_4},
            {"l116", lawrules::Tabel::L116},
            {"l72", lawrules::Tabel::L72}};
        anexe::Anexa x = anexe::Compose(*m, kTabele.at(o.argumente.front()), a, platform::Now());
        if (x.rezultat != anexe::Rezultat::Document)
            return Refuz(anexe::Mesaj(x.rezultat));
        doc = std::move(x.doc);
    } else {
        const std::string& nume = o.argumente.front();
        if (nume == "pontaj")
            doc = extrase::ComposePontaj(*m, a, platform::Now());
        else if (nume == "statdeplata")
            doc = extrase::ComposeStatDePlata(*m, a, platform::Now());
        else {
            int iNewMA = 0;
            if (!GetNewMA(s.db, key.strCIF, key.iAn, key.iLuna, iNewMA))
                iNewMA = 0;
            doc = extrase::ComposeCentralizator(*m, a, platform::Now(), iNewMA == 1);
        }
    }
    if (!tiparire::ScriePdf(doc, o.strPdf, strEroare))
        return Refuz(strEroare);
    return Scrie(o.strPdf + "\n") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    platform::KeepLocalTimeZone();
    // Qt's own notices (a missing runtime folder of the offscreen platform) are not the tool's
    // to print: its output is the month.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
    });
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string strEroare;
    const auto o = CitesteOptiuni(args, strEroare);
    if (!o) {
        std::fprintf(stderr, "%s\n\n%s", strEroare.c_str(), kUtilizare);
        return 2;
    }
    if (o->bAjutor) {
        std::fputs(kUtilizare, stdout);
        return 0;
    }
    if (o->bVersiune) {
        std::printf("vortapl-decont %s\n", VORTAPL_VERSION);
        return 0;
    }
    // Fonts and the PDF writer need a GUI application; no display is ever opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RuleazaComanda(*o);
}
