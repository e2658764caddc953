// vortapl-initdb PATH: creates a new VORTAPL database file from the shipped schema.
#include "core/Database.h"
#include "core/Schema.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {
const char kUsage[] = "usage: vortapl-initdb PATH/VORTAPL.DAT\n";
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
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
