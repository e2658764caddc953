/*
 * Turns the program's arguments into a CommandLine in one pass: help returns at once, --version is
 * recorded while the later arguments are still checked, a folder option is accepted once, and the
 * toolkit's options are skipped together with their values. Any other argument ends the pass with
 * a usage error built by refused. VersionText and UsageText give the texts printed for --version
 * and --help.
 */
#include "main/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

#ifndef VORTAPL_VERSION
// When the build defines no version, the version text is "VORTAPL " with nothing after it.
#define VORTAPL_VERSION ""
#endif

namespace {

// The toolkit's options that take a value in the next argument. Its options are written with
// one dash or two; both are left for it.
constexpr std::array kQtWithValue{
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",      "geometry",           "name",          "title",  "dialogs",
    "qmljsdebugger"};
constexpr std::array kQtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync"};

// std::find compares each const char* entry with the string_view as text, not as a pointer, so the
// names need not be the same objects.
template <size_t N> bool contains(const std::array<const char*, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Only action and strError are set, so a refused command line keeps the default folder and no
// folder name.
CommandLine refused(std::string strError) {
    CommandLine c;
    c.action = CommandAction::UsageError;
    c.strError = std::move(strError);
    return c;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    bool bFolderGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Arguments are read in order, so an error before help wins: "--bad --help" is refused,
        // while "--demo --help" gives Help.
        if (arg == "--help" || arg == "-h") {
            c.action = CommandAction::Help;
            return c; // nothing else matters once help is asked for
        }
        // Reading goes on after --version: "--version --bad" is still a usage error, and
        // "--version --help" gives Help.
        if (arg == "--version") {
            c.action = CommandAction::Version;
            continue;
        }
        WorkingFolder folder;
        // rfind with position 0 tests for a prefix; "--home=DIR" keeps what follows its 7
        // characters, and "--home" takes the next argument.
        if (arg == "--home" || arg.rfind("--home=", 0) == 0) {
            folder = WorkingFolder::Named;
            if (arg == "--home" && i + 1 < args.size())
                c.strFolder = args[++i];
            else if (arg != "--home")
                c.strFolder = arg.substr(7);
            // "--home" as the last argument, or "--home=", leaves the name empty and is refused.
            if (c.strFolder.empty())
                return refused("optiunea --home cere un dosar");
        } else if (arg == "--default-home") {
            folder = WorkingFolder::Default;
        } else if (arg == "--demo") {
            folder = WorkingFolder::Demo;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::string_view name(arg);
            // Either dash form gives the bare name: "--style=fusion" becomes "style", and "-style"
            // becomes "style".
            name.remove_prefix(name.rfind("--", 0) == 0 ? 2 : 1);
            const bool bValueAttached = name.find('=') != std::string_view::npos;
            name = name.substr(0, name.find('='));
            if (contains(kQtWithValue, name)) {
                if (!bValueAttached)
                    ++i; // its value
                continue;
            }
            if (contains(kQtFlags, name))
                continue;
            return refused("optiune necunoscuta: " + arg);
        } else {
            return refused("argument neasteptat: " + arg);
        }
        // Only the three folder options reach this point; every other branch continues or returns.
        if (bFolderGiven)
            return refused("se poate alege un singur dosar de lucru");
        bFolderGiven = true;
        c.folder = folder;
    }
    // With no arguments the result is Run in the current folder.
    return c;
}

std::string VersionText() {
    return std::string("VORTAPL ") + VORTAPL_VERSION;
}

std::string UsageText() {
    return "Utilizare: vortapl [OPTIUNE]\n"
           "Decontul lunar al subventiilor si scutirilor pentru persoanele angajate prin "
           "conventii KRENO.\n"
           "\n"
           "  --home DOSAR     lucreaza in DOSAR (creat daca lipseste)\n"
           "  --default-home   lucreaza in dosarul obisnuit: $VORTAPL_HOME, altfel\n"
           "                   ~/.local/share/vortapl (creat daca lipseste)\n"
           "  --demo           lucreaza in dosarul demonstrativ: $VORTAPL_DEMO_HOME, altfel\n"
           "                   ~/.local/share/vortapl-demo (facut la prima folosire)\n"
           "  --version        afiseaza versiunea programului\n"
           "  --help           afiseaza acest text\n"
           "\n"
           "Fara optiuni programul lucreaza in dosarul curent: acolo pastreaza baza de date\n"
           "VORTAPL.DAT si jurnalul vortapl.log.\n";
}
