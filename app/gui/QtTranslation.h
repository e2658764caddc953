#pragma once
// The Romanian texts of Qt's own dialogs, buttons and menus that the program shows: the file
// dialogs (their columns "Nume", "Marime", "Tip", "Data modificarii", "Dosare", ...), the
// standard buttons, the edit menu of text fields and the menu of scroll bars. Qt ships no
// Romanian translation of these, so the program brings its own (translations/vortapl_qt_ro.ts,
// compiled with lrelease into vortapl_qt_ro.qm).

#include <string>
#include <vector>

namespace platform {

// The folders searched, in order: "translations" beside the program (the build) and
// "../share/vortapl/translations" from it (the installed program).
std::vector<std::string> QtTranslationFolders();

// Loads vortapl_qt_ro.qm from the first folder that has it and installs it into the running
// application (which must exist). False when no folder has it: Qt's English texts then stay.
bool InstallQtTranslation(const std::vector<std::string>& folders = QtTranslationFolders());

} // namespace platform
