#pragma once
// What several accountants sharing one database need in it: the settlement row records who
// saved, finalized and reopened it, when, and how many times it changed; the months opened
// for editing are locked through rows of their own; the detail rows' keys come from a
// sequence every desk draws from.

#include <string>
#include <vector>

namespace core {

class Database;

// Every statement of these additions: one numbered step of the schema's upgrades
// (core/ActualizareSchema.h), run whole or not at all. A server user who may not change the
// schema has it refused: the server's administrator upgrades (vortapl-initdb --upgrade).
std::vector<std::string> SchemaBirouStatements();

// Lets every user of a server database read and write every table of it (the server's own
// users are the office's accountants). Run by the administrator, who owns the tables.
void PermiteContabililor(Database& db);

} // namespace core
