#pragma once
// Backups of the program's database, embedded or on a server, through the engine's own backup:
// a snapshot of what was committed when it began, consistent while others keep working. The
// backup file is written and read on this computer, whichever machine holds the database.

#include "core/DatabaseLocation.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

class Database;

// Hears (work done, all the work) in bytes; the whole is an estimate for a backup (the
// database's size; a backup is smaller) and exact for a restore.
using ProgresCopie = std::function<void(std::int64_t iFacut, std::int64_t iTotal)>;

// On a server, backing up and restoring are the database owner's work (the engine refuses
// anyone else): administrator gives that login (the server's SYSDBA) when db was opened by an
// accountant; without it db's own login is used.

// Writes a backup of db's database to strFisier, whole or not at all (an existing file is
// replaced only by a complete backup). Throws DbError.
void CopieSiguranta(Database& db, const std::string& strFisier, const ProgresCopie& progres = {},
                    const std::optional<Credentials>& administrator = std::nullopt);

// Restores strFisier in place of db's database: first into a new database beside it, which must
// pass the engine's full validation and hold a VORTAPL database; only then does it replace the
// current one (an embedded file is kept beside it as VORTAPL.DAT.inainte-de-restaurare). db is
// closed for the replacing and opened again, with its own login. On a server no one else may
// be connected. Throws DbError; the current database is then as it was and db open on it.
void RestaurareCopie(Database& db, const std::string& strFisier, const ProgresCopie& progres = {},
                     const std::optional<Credentials>& administrator = std::nullopt);

// What the engine's full validation (gfix -v -full, without repairing) reports about the
// database at location, one line each; nothing when it is sound. Nobody else may have it open.
std::vector<std::string> ValidareBazaDeDate(const DatabaseLocation& location,
                                            const Credentials& login);

} // namespace core
