#pragma once
// The one line each page shows while no month is open: what the user has to do next, in the
// order a month is settled: employer, constants, conventions import, month, timesheet,
// payroll, save, finalize, print, export.

#include <string>

namespace core {
class Database;
}

struct StarePornire {
    bool bAgentImplicit = false;    // a default employer is set
    bool bConstanteLunaPrec = true; // the constants the working month needs are all defined
    int iAnPrec = 0, iLunaPrec = 0; // the working month (the previous one)
    bool bConventii = true;         // conventions of the employer run in the working month
    // The month a missing constant belongs to (the working month when 0) and its codes
    // ("SMN"), when known.
    int iAnConstante = 0, iLunaConstante = 0;
    std::string strCoduriLipsa;
    int iStareDecont = -1; // settlement of the working month: -1 none, 0 saved, 1 finalized

    // The month on screen, when one is open: how far its pages are filled.
    bool bLunaDeschisa = false;
    bool bPontaj = false;      // some hours on the timesheet
    bool bStatDePlata = false; // every person with hours has a gross income
};

std::string PasulUrmator(const StarePornire& stare);

// The state with no month open, as the database and the clock give it now.
StarePornire CitesteStarePornire(core::Database& db);
