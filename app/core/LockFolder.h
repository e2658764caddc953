#pragma once
// The folder where embedded Firebird keeps the lock files of the databases a process opens.

#include <string>

namespace core {

// Embedded Firebird needs a lock folder of the user's own. When FIREBIRD_LOCK is unset it is
// set to a folder under $XDG_RUNTIME_DIR or, without one, the temporary folder; false (and the
// reason in *pError) when that folder belongs to someone else or others may write to it.
bool EnsureFirebirdLockFolder(std::string* pError = nullptr);
// Creates strDir with mode 0700 when missing; the reason it cannot serve as the user's lock
// folder, or "" when it can (a folder of the user's readable by others is closed first).
std::string PrepareLockFolder(const std::string& strDir);

} // namespace core
