#pragma once
// The one way an operation runs its statements: a transaction of its own, every statement
// traced, commit; on an error the transaction is rolled back and the line
// "[ERR][" + signature + "] oo-->> " + the engine's text goes to the trace log.

#include "core/Database.h"

#include <functional>
#include <string>

namespace core {

// Runs fn on db. False after an error; *pError (when given) receives the error text for the caller
// to show.
bool RunLogged(Database& db, const std::string& strSignature,
               const std::function<void(Statement&)>& fn,
               TransactionMode mode = TransactionMode::ReadWrite,
               LockResolution lock = LockResolution::Wait, std::string* pError = nullptr);

// One part of a larger read or change in tr: fn runs on a statement of its own. An error is
// traced like RunLogged's and *pError (when given) receives its text; the transaction goes on
// (a failed statement changes nothing), so the parts after it still run.
bool RunPartLogged(Transaction& tr, const std::string& strSignature,
                   const std::function<void(Statement&)>& fn, std::string* pError = nullptr);

// The trace line of a failed operation.
std::string ErrorLine(const std::string& strSignature, const std::string& strText);

} // namespace core
