#include "core/SchemaBirou.h"

#include "core/Database.h"
#include "core/DbOperation.h"

#include <set>
#include <utility>

namespace core {
namespace {

// The columns of the settlement row, each with its type.
const std::pair<const char*, const char*> kColoaneIstoric[] = {
    {"MODIFICARI", "INTEGER DEFAULT 0"}, {"SALVAT_DE", "VARCHAR(100)"},
    {"SALVAT_LA", "TIMESTAMP"},          {"FINALIZAT_DE", "VARCHAR(100)"},
    {"FINALIZAT_LA", "TIMESTAMP"},       {"REDESCHIS_DE", "VARCHAR(100)"},
    {"REDESCHIS_LA", "TIMESTAMP"}};

// The tables, each with its creation.
const std::pair<const char*, const char*> kTabeleBirou[] = {
    // One row per month being edited, changed and kept uncommitted by the accountant who has
    // the month open: the engine refuses it to everyone else until that transaction ends.
    {"ATO_BLOCARE_LUNA",
     "CREATE TABLE ATO_BLOCARE_LUNA (CIF VARCHAR(15) NOT NULL, AN INTEGER NOT NULL, LN INTEGER "
     "NOT NULL, BLOCARI INTEGER DEFAULT 0 NOT NULL, CONSTRAINT PK_ATO_BLOCARE_LUNA PRIMARY KEY "
     "(CIF, AN, LN))"},
    // Who opened each month last and when, committed, for whoever finds the month locked.
    {"ATO_LUNA_DESCHISA",
     "CREATE TABLE ATO_LUNA_DESCHISA (CIF VARCHAR(15) NOT NULL, AN INTEGER NOT NULL, LN INTEGER "
     "NOT NULL, UTILIZATOR VARCHAR(100), STATIE VARCHAR(100), DE_LA TIMESTAMP, CONSTRAINT "
     "PK_ATO_LUNA_DESCHISA PRIMARY KEY (CIF, AN, LN))"}};

// The sequence the detail rows' keys are drawn from, so that desks saving at the same moment
// never draw the same key.
const char* const kSecventa = "SEQ_ID_DETALII";

std::string AlterIstoric() {
    std::string sql;
    for (const auto& [name, type] : kColoaneIstoric)
        sql += std::string(sql.empty() ? "ALTER TABLE ATO_RAPORTARE ADD " : ", ADD ") + name +
               " " + type;
    return sql;
}

// A name from the catalogue, quoted as an identifier all the same.
std::string Identifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::set<std::string> Names(Statement& st, const std::string& strSql) {
    std::set<std::string> out;
    st.Execute(strSql);
    while (st.Fetch())
        out.insert(st.GetText("NUME"));
    return out;
}

} // namespace

std::vector<std::string> SchemaBirouStatements() {
    std::vector<std::string> out{AlterIstoric()};
    for (const auto& [name, create] : kTabeleBirou)
        out.emplace_back(create);
    out.push_back(std::string("CREATE SEQUENCE ") + kSecventa);
    return out;
}

void PermiteContabililor(Database& db) {
    Transaction tr(db);
    tr.Start();
    Statement st(tr);
    const std::set<std::string> tabele =
        Names(st, "SELECT TRIM(RDB$RELATION_NAME) AS NUME FROM RDB$RELATIONS WHERE "
                  "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL");
    for (const std::string& table : tabele) {
        st.Execute("GRANT SELECT, INSERT, UPDATE, DELETE, REFERENCES ON " + Identifier(table) +
                   " TO PUBLIC");
    }
    for (const std::string& secventa :
         Names(st, "SELECT TRIM(RDB$GENERATOR_NAME) AS NUME FROM RDB$GENERATORS WHERE "
                   "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
        st.Execute("GRANT USAGE ON SEQUENCE " + Identifier(secventa) + " TO PUBLIC");
    tr.Commit();
}

} // namespace core
