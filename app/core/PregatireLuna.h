#pragma once
// What a month needs before its pages are built: the system constants its computations read
// and the legal holidays of its year. Said to the user in words before the month opens, never
// found later as empty amounts or holidays counted as working days.

#include <string>

namespace core {
class Database;
}
class _NConstanteSistem;
class _NZileNelucratoare;

// Stores the computed holidays of the year when it has none, and tells whether the list now
// knows its holidays: empty when it does, else what to tell the user (a database error
// included, which is also logged).
std::string PregatesteSarbatori(core::Database& db, _NZileNelucratoare* pSarbatori, int iAn);

// Why a new month of the employer cannot be built now (constants missing, the conventions or
// the holidays unreadable), or empty when it can. Holidays of its year are stored on the way.
std::string VerificaLunaNoua(core::Database& db, const std::string& strCIF, int iAn, int iLuna,
                             _NConstanteSistem& constante, _NZileNelucratoare* pSarbatori);
