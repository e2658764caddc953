#pragma once
// The folders the program can be told to work in, and the way into one of them. The working
// folder holds the database, the trace log and everything the program writes; the program
// takes it as its current folder.

#include <string>

// $VORTAPL_HOME, or ~/.local/share/vortapl: where the run command and the desktop menu start
// the program.
std::string DosarLucruImplicit();
// $VORTAPL_DEMO_HOME, or ~/.local/share/vortapl-demo: the demonstration, apart from real data.
std::string DosarDemonstrativImplicit();

// Makes strDosar (and the folders above it) when missing and makes it the current folder.
// Unless FIREBIRD_LOCK names a lock folder, the engine gets one inside the working folder, so
// that every program opening this database meets the others at the same locks. Returns ""
// or why the folder cannot be used (a Romanian sentence for the user).
std::string IntraInDosarLucru(const std::string& strDosar);
