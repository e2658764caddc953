/*
 * Brings the database's schema forward through numbered steps. Pasi builds the step list and
 * PasiiSchemei keeps it. ActualizeazaSchema reads the recorded version text from ATO_VERSIUNE,
 * turns it into a number with VersiuneSchema, and runs each step above it. InstructiuniPas appends
 * to a step's own statements the two that replace the recorded version, so both commit in the same
 * transaction. TextVersiune and VersiuneSchema undo each other for texts of the form "1.N": step 3
 * is written "1.3" and read back as 3.
 */
#include "core/ActualizareSchema.h"

#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/SchemaBirou.h"
#include "core/TraceLog.h"

#include <cstdlib>

namespace core {

namespace {
// Every table that keeps a person's full name as the pages show it: NUME and PRENUME of the
// agency's data (55 characters each) joined by a blank.
const char* const kTabeleDetaliu[] = {"ATO_RAPORTARE_PONTAJ",  "ATO_RAPORTARE_STATDEPLATA",
                                      "ATO_RAPORTARE_ART80",   "ATO_RAPORTARE_ART85",
                                      "ATO_RAPORTARE_ART93_4", "ATO_RAPORTARE_L116",
                                      "ATO_RAPORTARE_L72"};

// Step 1 has one ALTER per table in kTabeleDetaliu, widening NUME to 111 characters: 55, a blank,
// then 55. The versions 1, 2 and 3 must stay distinct and ascending, because ActualizeazaSchema
// skips every step at or below the recorded version.
std::vector<PasSchema> Pasi() {
    PasSchema numeIntreg{1, "numele intreg al persoanei (111 caractere) in tabelele lunii", {}};
    for (const char* tabela : kTabeleDetaliu)
        numeIntreg.instructiuni.push_back(std::string("ALTER TABLE ") + tabela +
                                          " ALTER COLUMN NUME TYPE VARCHAR(111)");
    // What several accountants sharing one database on a server need in it.
    PasSchema birou{2, "istoricul decontului, blocarea lunii si cheile din secventa, pentru "
                       "lucrul mai multor contabili pe un server",
                    SchemaBirouStatements()};
    // How each employer's payroll program lays out its timesheet and payroll files: the
    // columns the user chose and the letter codes mapped, kept for the next month's files.
    PasSchema coloane{3,
                      "coloanele fisierelor de pontaj si stat importate, pentru fiecare "
                      "angajator",
                      {"CREATE TABLE ATO_COLOANE_IMPORT (CIF VARCHAR(15) NOT NULL, FISIER "
                       "VARCHAR(10) NOT NULL, ALEGERI VARCHAR(4000), CONSTRAINT "
                       "PK_ATO_COLOANE_IMPORT PRIMARY KEY (CIF, FISIER))"}};
    return {numeIntreg, birou, coloane};
}
} // namespace

const std::vector<PasSchema>& PasiiSchemei() {
    // This is a function-local static, so the list is built on the first call, safely under C++11
    // rules, and the same reference is returned afterwards.
    static const std::vector<PasSchema> pasi = Pasi();
    return pasi;
}

std::string TextVersiune(int iVersiune) {
    return "1." + std::to_string(iVersiune);
}

int VersiuneSchema(const std::string& strText) {
    const size_t dot = strText.find('.');
    // A missing dot, an empty major part or any character other than a digit or a dot reads as 0,
    // the shipped schema. An empty text, as when ATO_VERSIUNE has no row, also lands here.
    if (dot == std::string::npos || dot == 0 ||
        strText.find_first_not_of("0123456789.") != std::string::npos)
        return 0;
    const int major = std::atoi(strText.substr(0, dot).c_str());
    // Any major version above 1 returns 1 << 30, so every known step compares at or below it and
    // none runs. For example, "2.0" skips steps 1 to 3.
    if (major > 1)
        return 1 << 30;
    // Major 1 reads the part after the dot, so "1.3" gives 3. Major 0, as in "0.5", gives 0.
    return major == 1 ? std::atoi(strText.c_str() + dot + 1) : 0;
}

std::vector<std::string> InstructiuniPas(const PasSchema& pas) {
    std::vector<std::string> out = pas.instructiuni;
    // Running DELETE and then INSERT leaves a single row in ATO_VERSIUNE, and the version read
    // fetches only the first row.
    out.push_back("DELETE FROM ATO_VERSIUNE");
    out.push_back("INSERT INTO ATO_VERSIUNE (VERSIUNE) VALUES ('" + TextVersiune(pas.iVersiune) +
                  "')");
    return out;
}

bool ActualizeazaSchema(Database& db, const std::vector<PasSchema>& pasi, std::string* pEroare) {
    std::string strVersiune;
    if (!RunLogged(
            db, "ActualizeazaSchema(Database& db)",
            [&](Statement& st) {
                st.Execute("SELECT VERSIUNE FROM ATO_VERSIUNE");
                // With no row, strVersiune stays empty and reads as version 0, so every step runs.
                if (st.Fetch())
                    strVersiune = st.GetText("VERSIUNE");
            },
            TransactionMode::ReadOnly, LockResolution::Wait, pEroare))
        return false;
    const int iVersiune = VersiuneSchema(strVersiune);
    for (const PasSchema& pas : pasi) {
        // With the database at "1.1", step 1 is skipped and steps 2 and 3 run, in list order.
        if (pas.iVersiune <= iVersiune)
            continue;
        const std::string signature =
            "ActualizeazaSchema(Database& db) [" + TextVersiune(pas.iVersiune) + "]";
        // Each step gets a ReadWrite transaction of its own. A failure returns false at once, and
        // the steps after it are left for the next start.
        if (!RunLogged(
                db, signature,
                [&](Statement& st) {
                    for (const std::string& sql : InstructiuniPas(pas))
                        st.Execute(sql);
                },
                TransactionMode::ReadWrite, LockResolution::Wait, pEroare))
            return false;
        // This is logged only after the step's transaction has succeeded.
        WriteLog("Baza de date a fost actualizata la versiunea " + TextVersiune(pas.iVersiune) +
                 ": " + pas.strDescriere);
    }
    return true;
}

} // namespace core
