#pragma once
// The legal holidays of the Labour Code (Law 53/2003, art. 139 (1); art. 134 before the code
// was renumbered), computed for any year, so that a working folder knows its non-working days
// without a download. The agency's list, when downloaded, stays what the program uses for the
// years it covers.

#include "core/Lists.h"

#include <string>
#include <vector>

// The holidays of a year in calendar order, each day only from the day its law came into
// force. A day that is two holidays at once (1 June and Pentecost Monday of 2026) is one
// record whose name joins both.
std::vector<__tagSarbatori> SarbatoriLegale(int iAn);

// Orthodox Easter Sunday of a year, as a Gregorian date.
DataZi PasteOrtodox(int iAn);

// What the user is told when a year's holidays are not known (neither downloaded nor
// stored): its legal holidays would count as working days.
std::string MesajFaraSarbatori(int iAn);
