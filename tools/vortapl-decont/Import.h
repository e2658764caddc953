#pragma once
// vortapl-decont import: the timesheet and payroll files of a payroll program (and its D112)
// applied to the month, which is added from the conventions when it does not exist yet,
// checked as the program checks a month before saving it, and saved in construction.

#include "month/Month.h"

struct Optiuni;
class _NConstanteSistem;
class _NZileNelucratoare;

// The exit status: 0 saved (or, with --dry-run, everything could be); 1 a rejected row (without
// --force), a check that stops a save, a finalized month, a month another accountant has open
// (named) or an error; nothing is saved then.
int Importa(core::Database& db, const month::MonthKey& key, const month::Context& ctx,
            _NConstanteSistem& constante, _NZileNelucratoare& sarbatori, const Optiuni& o);
