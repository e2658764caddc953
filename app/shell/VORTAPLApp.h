#pragma once
// The application object: brings the program up in a fixed order (components, database,
// schema upgrade, reference lists), runs the main window and holds what the shell hands to the
// parts it starts: the database, the lists, the default employer, the web options.

#include "core/Database.h"
#include "core/FisierBaza.h"
#include "core/Lists.h"
#include "core/SetariConexiune.h"

#include <functional>
#include <memory>
#include <string>

class CVORTAPLApp {
public:
    CVORTAPLApp();
    ~CVORTAPLApp();
    CVORTAPLApp(const CVORTAPLApp&) = delete;
    CVORTAPLApp& operator=(const CVORTAPLApp&) = delete;

    // Steps of the start-up up to the main window; false when one of them failed (the
    // user has seen its message and the trace log holds the reason).
    bool Startup();
    // The whole start-up: Startup, then the main window run modally by runMainWindow.
    // Always false once the window has closed, so the program ends.
    bool InitInstance(const std::function<void()>& runMainWindow);

    void WriteLog(const std::string& strMessage);
    // A folder that holds other files but no database is not taken for a working folder
    // without asking: a mistyped folder would otherwise silently give an empty database.
    // Writes nothing into the folder.
    bool ConfirmaDosarLucru();
    // The database of the working folder's settings (conexiune.ini), of VORTAPL_DATABASE, or
    // the folder's own VORTAPL.DAT; a server asks for the password unless ISC_PASSWORD gives it.
    bool ConnectToDB();
    bool ConnectToFile(const std::string& strFile);
    bool ConnectToServer(const core::DatabaseLocation& location, core::SetariConexiune setari);
    // What the program takes from its database once connected: the database's version and
    // schema upgrade, the options, counties, holidays and constants. At start, and again when
    // a restore has put another database in place; false (the user told) when a step failed.
    bool IncarcaDinBaza();
    void DetectVersion();
    void ReadWebOptions();
    bool CreareTabelaArt93_4();
    // The schema's upgrade steps the database has not had yet; false (the user told) when one
    // fails, the database then at the version before that step.
    bool ActualizeazaSchema();
    bool MakeRegFile();
    bool ActiveXIsRegistered(const std::string& strFile, const std::string& strGuid);
    bool RegisterActiveX(const std::string& strFile);

    core::Database m_db;
    core::FisierBaza m_fisierBaza; // the database file as it was when opened
    _NJudete m_judete;
    std::unique_ptr<_NZileNelucratoare> m_pSarbatori;
    _NConstanteSistem m_constante;
    _NOptiuniApp m_optiuni;
    std::string m_strCIF;
    std::string m_strVersiune;
    std::string m_strDirector;
    std::string m_strAdresaWeb;
    std::string m_strHostName;
    std::string m_strVersiuneBD;
};

// The one application object of the process (the most recently constructed one).
CVORTAPLApp& theApp();
