#pragma once
// A settlement month for the tests, as the program makes one: the conventions saved in the
// database the way the import saves them, the month added from them or loaded as saved, with
// the application's constants and holidays.

#include "core/ConventiiCache.h"
#include "month/Month.h"

#include <initializer_list>

#include <memory>
#include <string>
#include <vector>

class CTabPage;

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

// The month a test's pages show, as the main window holds it for them, with a journal of the
// changes each edit of it reported. Declared before the pages, it outlives them.
class LunaAfisata {
public:
    // The pages show the month (none: null), in the order given, the one before let go of.
    void Show(std::unique_ptr<month::Month> luna, std::initializer_list<CTabPage*> pagini);
    month::Month& M() { return *m_luna; }
    const month::Month* Get() const { return m_luna.get(); }

    std::vector<month::Schimbari> changes;

private:
    std::unique_ptr<month::Month> m_luna;
};

} // namespace testsupport
