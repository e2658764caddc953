#pragma once
// Who works at this desk, as the office's records name them.

#include <string>

namespace core {

class Database;

// The accountant: the user the server knows them by, or, on an embedded database (always
// opened as the same user), the login name of this computer's account.
std::string NumeUtilizator(const Database& db);

// This computer's name on the network.
std::string NumeStatie();

} // namespace core
