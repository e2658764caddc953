#pragma once
// The command line of vortapl-decont: the verb, its arguments and the options that name the
// working folder, the employer and the month.

#include <optional>
#include <string>
#include <vector>

struct Optiuni {
    std::string strVerb; // show, check, export, annex, extract, import, backup, restore
    std::vector<std::string> argumente;
    std::string strHome;  // --home; empty: $VORTAPL_HOME, then the current folder
    // --database "host[/port]:path" or a file; empty: $VORTAPL_DATABASE, then the working
    // folder's settings and database
    std::string strBazaDeDate;
    std::string strCIF;   // --cif; empty: the default employer
    std::string strLuna;  // --month MM.YYYY; empty: the working month
    bool bJson = false;   // show --json
    std::string strOut;   // export --out DIR
    std::string strPdf;   // annex/extract --pdf FILE
    // import: the files, the wage fund, whether to change nothing and whether rejected rows
    // still let the rest be saved
    std::string strPontaj, strStat, strD112, strFond;
    bool bDryRun = false, bForce = false;
    bool bAjutor = false, bVersiune = false;
};

// The options read, or nullopt with the reason in strEroare (a usage error).
std::optional<Optiuni> CitesteOptiuni(const std::vector<std::string>& args, std::string& strEroare);

extern const char* const kUtilizare;
