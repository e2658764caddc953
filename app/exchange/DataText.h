#pragma once
// Dates of the agency's conventions file, read from text the way the database reads a date
// literal, so that the import stores exactly the day the engine would.

#include "core/Database.h"

#include <string_view>

// Year first ("2020-03-15", "2020-3-5", "2020/3/15", "2020.03.15", "2020:3:15"), day first
// after a dot ("15.03.2020", "15.3.20"), month first otherwise ("03/15/2020", "3-15-2020",
// "3,15,2020"), an English month name ("15-MAR-2020", "15 March 2020"); a year left out is the
// current one, a two-digit year the nearest of its century. Surrounding blanks are ignored.
bool ParseDataText(std::string_view text, core::Date& date);
