#pragma once
// The database's schema is brought up to what this program writes in numbered steps. Each step
// runs in one transaction together with the new version it records in ATO_VERSIUNE, so a step
// cut short (a kill, a full disk, an engine error) leaves the database at the version before
// it, never between two: the next start simply runs it again.

#include <string>
#include <vector>

namespace core {

class Database;

struct PasSchema {
    int iVersiune = 0; // the version the step brings the schema to (1, 2, ...)
    std::string strDescriere;
    std::vector<std::string> instructiuni;
};

// The program's steps, in order. A database file created now runs them all at once.
const std::vector<PasSchema>& PasiiSchemei();

// The text ATO_VERSIUNE holds at a schema version: "1.0" for the shipped schema, "1.N" after
// step N.
std::string TextVersiune(int iVersiune);
// The schema version of a version text; a text that does not read as "1.N" counts as the
// shipped schema (0), one of a later major version ("2.0") as newer than any step known here.
int VersiuneSchema(const std::string& strText);

// The statements of a step followed by those that record its version.
std::vector<std::string> InstructiuniPas(const PasSchema& pas);

// Runs, in order, every step above the version the database records, each in a transaction of
// its own. False at the first step that fails (*pEroare, when given, receives the engine's text
// explained), its changes rolled back; the steps before it stay done and recorded.
bool ActualizeazaSchema(Database& db, const std::vector<PasSchema>& pasi,
                        std::string* pEroare = nullptr);

} // namespace core
