// vortapl-initdb PATH: creates a new VORTAPL database file from the shipped schema.
// vortapl-initdb --upgrade DATABASE: brings an existing database (a file, or host[/port]:path
// on a server, opened as ISC_USER with ISC_PASSWORD) up to the program's schema and lets every
// user of its server read and write its tables: the server administrator's step, since an
// accountant may not change the schema.
#include "core/Database.h"
#include "core/Schema.h"
#include "core/ActualizareSchema.h"
#include "core/SchemaBirou.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {
const char kUsage[] = "usage: vortapl-initdb PATH/VORTAPL.DAT\n"
                      "       vortapl-initdb --upgrade DATABASE\n";

int Upgrade(const std::string& strDatabase) {
    std::string err;
    const std::optional<core::DatabaseLocation> loc =
        core::ParseDatabaseLocation(strDatabase, &err);
    if (!loc) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 2;
    }
    try {
        core::Database db;
        db.Connect(*loc, loc->IsServer() ? core::CredentialsFromEnvironment()
                                         : core::EmbeddedCredentials());
        if (!core::ActualizeazaSchema(db, core::PasiiSchemei(), &err))
            throw core::DbError(err);
        core::PermiteContabililor(db);
    } catch (const core::DbError& e) {
        std::fprintf(stderr, "Cannot upgrade %s: %s\n", strDatabase.c_str(), e.what());
        return 1;
    }
    std::printf("Upgraded %s\n", strDatabase.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--upgrade") == 0)
        return Upgrade(argv[2]);
    // An option is never taken for the name of a new database file.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string path = std::filesystem::absolute(argv[1]).string();
    if (std::filesystem::exists(path)) {
        std::fprintf(stderr, "%s already exists; it is left as it is.\n", path.c_str());
        return 0;
    }
    try {
        // Also removes what an earlier run that was killed or ran out of disk left.
        core::CreateInitialDatabase(path);
    } catch (const core::DbError& e) {
        std::fprintf(stderr, "Cannot create %s: %s\n", path.c_str(), e.what());
        return 1;
    }
    std::printf("Created %s\n", path.c_str());
    return 0;
}
