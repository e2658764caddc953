#pragma once
// What vortapl-decont prints about a month: its state, the summary's six rows and each law
// table's totals as text; every stored row as JSON (the columns the save writes, the values it
// binds); the checks before a save, one line each.

#include <string>

namespace month {
class Month;
}

std::string TextLuna(const month::Month& m);
// Throws core::DbError / std::runtime_error when a value could not be stored.
std::string JsonLuna(const month::Month& m);
// The lines of the checks; bOprit is set when one of them stops a save.
std::string TextVerificari(const month::Month& m, bool& bOprit);
