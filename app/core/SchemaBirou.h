#pragma once
// What several accountants sharing one database need in it: the settlement row records who
// saved, finalized and reopened it, when, and how many times it changed; the months opened
// for editing are locked through rows of their own; the detail rows' keys come from a
// sequence every desk draws from.

#include <string>
#include <vector>

namespace core {

class Database;

// Every statement of these additions, for a database made from the schema.
std::vector<std::string> SchemaBirouStatements();

// Adds what a database made before these additions lacks, all in one transaction: the upgrade
// either happens whole or not at all. True when nothing was missing or everything was added;
// false after a database error (logged), explained in *pError with the engine's text under it
// (a server user who may not change the schema gets it refused: the server's administrator
// upgrades, see vortapl-initdb --upgrade).
bool ActualizareSchemaBirou(Database& db, std::string* pError = nullptr);

// Lets every user of a server database read and write every table of it (the server's own
// users are the office's accountants). Run by the administrator, who owns the tables.
void PermiteContabililor(Database& db);

} // namespace core
