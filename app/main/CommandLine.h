#pragma once
// The program's command line, read before the application object exists: --version and
// --help must answer on a machine without a display, and a mistyped option must not start
// the program in a folder nobody meant.

#include <string>
#include <vector>

enum class CommandAction { Run, Version, Help, UsageError };

// Where the program works. Without an option it is the current folder, as it always was.
enum class WorkingFolder { Current, Named, Default, Demo };

struct CommandLine {
    CommandAction action = CommandAction::Run;
    WorkingFolder folder = WorkingFolder::Current;
    std::string strFolder; // the folder given with --home
    std::string strError;  // what is wrong with a command line refused as a usage error
};

// args without the program's name. The toolkit's own options (-platform NAME, -style NAME,
// ...) are left for it, with their values.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// "VORTAPL 1.0.0.0"
std::string VersionText();
// The text of --help (Romanian, like every text of the program).
std::string UsageText();
