#pragma once
// A month of N persons saved the way the program saves one: one transaction in which the
// stored month is checked against the one opened, the settlement row is deleted and written
// again with the detail rows of every person (timesheet, payroll, Art. 80 table), and the
// change is recorded.

#include "core/IstoricDecont.h"

#include <string>

namespace core {
class Database;
}

namespace testsupport {

// Throws core::DecontModificat when the stored month is no longer `deschis`, core::DbError on
// any other refusal; nothing is stored then.
void SalveazaLuna(core::Database& db, const std::string& strCIF, int iAn, int iLuna, int iPersoane,
                  const core::IstoricDecont& deschis,
                  core::ActiuneDecont actiune = core::ActiuneDecont::Salvare,
                  const std::string& strCine = "TEST");

} // namespace testsupport
