#pragma once
// The database file a program opened, as it was then. The engine keeps the file open, so a
// working folder removed or a file replaced under a running program goes unnoticed by the
// engine: a save would go into a file no one can see any more, and be lost when the program
// ends. Commands that write ask first whether the file is still the one opened; the one still
// open can be written out to a place the user chooses.

#include <string>
#include <sys/types.h>

namespace core {

class FisierBaza {
public:
    FisierBaza() = default;
    // The file as it is now (call right after the connection).
    explicit FisierBaza(const std::string& strFile);

    const std::string& Cale() const { return m_strCale; }
    // "" while the file at its path is the one opened; otherwise what happened, for the user.
    std::string Verifica() const;
    // Copies the database this process still has open (its name gone or not) to strDest,
    // readable by its owner only; "" on success, else why not.
    std::string CopiazaDeschisa(const std::string& strDest) const;

private:
    std::string m_strCale;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    bool m_bCunoscut = false;
};

} // namespace core
