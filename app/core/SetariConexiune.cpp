/*
 * Reads and writes the desk's connection settings as key=value lines in a file of the given
 * folder, and chooses the database the program opens. Reading tolerates a missing file, comments
 * and unknown keys. It fails only when the file cannot be opened or its database text does not
 * parse. Writing refuses values with line breaks and replaces the file whole. The location lookup
 * lets the environment override the settings, which override the folder's own file.
 */
#include "core/SetariConexiune.h"

#include "core/ValueFunctions.h"

#include <QFile>
#include <QSaveFile>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace core {
namespace {

std::string PathIn(const std::string& strDir) {
    return (std::filesystem::path(strDir) / kFisierConexiune).string();
}

// Values live on one line each; a line break inside one would start a new key.
bool OneLine(const std::string& s) {
    return s.find_first_of("\r\n") == std::string::npos;
}

} // namespace

// Lines are read in order, so a key given twice keeps its last value; a carriage return is
// stripped so files with Windows line ends read the same.
std::optional<SetariConexiune> CitesteSetariConexiune(const std::string& strDir,
                                                      std::string* pError) {
    SetariConexiune s;
    QFile f(QString::fromStdString(PathIn(strDir)));
    if (!f.exists())
        return s;
    if (!f.open(QIODevice::ReadOnly)) {
        if (pError)
            *pError = "Fisierul " + PathIn(strDir) + " nu poate fi citit.";
        return std::nullopt;
    }
    std::istringstream in(f.readAll().toStdString());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "baza_de_date")
            s.strBazaDeDate = value;
        else if (key == "utilizator")
            s.strUtilizator = value;
        else if (int v = 0; key == "timp_asteptare" && ParseInt(value, v) && v >= 1 && v <= 300)
            s.iTimpAsteptare = v;
    }
    // The database text is parsed only to reject a bad one at reading time; the parsed location is
    // not kept.
    if (!s.strBazaDeDate.empty()) {
        std::string err;
        if (!ParseDatabaseLocation(s.strBazaDeDate, &err)) {
            if (pError)
                *pError = "Fisierul " + PathIn(strDir) + ": " + err;
            return std::nullopt;
        }
    }
    return s;
}

bool ScrieSetariConexiune(const std::string& strDir, const SetariConexiune& setari,
                          std::string* pError) {
    if (!OneLine(setari.strBazaDeDate) || !OneLine(setari.strUtilizator)) {
        if (pError)
            *pError = "Setarile conexiunii nu pot contine treceri la rand nou.";
        return false;
    }
    QSaveFile f(QString::fromStdString(PathIn(strDir)));
    const std::string text = "# Conexiunea la baza de date VORTAPL (fara parola).\n"
                             "baza_de_date=" +
                             setari.strBazaDeDate + "\n" + "utilizator=" + setari.strUtilizator +
                             "\n" + "timp_asteptare=" + std::to_string(setari.iTimpAsteptare) +
                             "\n";
    // The steps short-circuit, so commit runs only after every earlier step succeeded; the
    // existing file is replaced only when commit succeeds.
    const bool ok = f.open(QIODevice::WriteOnly) &&
                    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                    f.write(text.data(), static_cast<qint64>(text.size())) ==
                        static_cast<qint64>(text.size()) &&
                    f.commit();
    if (!ok && pError)
        *pError =
            "Fisierul " + PathIn(strDir) + " nu poate fi scris: " + f.errorString().toStdString();
    return ok;
}

std::optional<DatabaseLocation>
LocatiaBazeiDeDate(const std::string& strDir, const SetariConexiune& setari, std::string* pError) {
    // An empty variable counts as unset; a variable that does not parse returns nothing rather
    // than falling back to the settings.
    if (const char* env = std::getenv("VORTAPL_DATABASE"); env && *env) {
        std::string err;
        std::optional<DatabaseLocation> loc = ParseDatabaseLocation(env, &err);
        if (!loc && pError)
            *pError = "VORTAPL_DATABASE: " + err;
        return loc;
    }
    // Here the parser's own message reaches pError, without the file prefix the read adds.
    if (!setari.strBazaDeDate.empty())
        return ParseDatabaseLocation(setari.strBazaDeDate, pError);
    return EmbeddedDatabase((std::filesystem::path(strDir) / kDatabaseFile).string());
}

} // namespace core
