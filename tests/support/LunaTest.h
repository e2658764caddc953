#pragma once
// A settlement month for the tests, as the program makes one: the conventions saved in the
// database the way the import saves them, the month added from them or loaded as saved, with
// the application's constants and holidays.

#include "core/ConventiiCache.h"
#include "month/Month.h"

#include <memory>
#include <string>

namespace core {
class Database;
}

namespace testsupport {

// What the program gives a month to compute with: the application's constants and legal
// holidays, the employer's calculation mode.
month::Context ContextAplicatie(bool bFaraRotunjire = false);

// One convention of the employer saved from slots 0..17 of a record (an empty date is NULL).
void SaveConvention(core::Database& db, const std::string& strCIF,
                    const __tagDATECONVENTIIANGAJATOR& rec);

// The month added from the conventions saved (as "Adaugare luna" adds it) and a saved month
// loaded; a reason the database gave fails the test.
std::unique_ptr<month::Month> AddMonth(const month::MonthKey& key, bool bFaraRotunjire = false);
std::unique_ptr<month::Month> LoadMonth(const month::MonthKey& key);

// The month written as "Salvare luna" writes it, committed; the message when it could not be.
std::string SaveMonth(month::Month& m, bool bFinalizare = false);

} // namespace testsupport
