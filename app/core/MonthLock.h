#pragma once
// One month of one employer edited by one accountant at a time.
//
// Opening a month takes its lock: a row changed, and kept uncommitted, by a transaction of the
// database's side attachment. The engine refuses that row to every other transaction for as
// long as the one holding it lives, so the lock ends with the MonthLock, with the connection,
// or with the program: a program that crashes, is killed or loses its network frees it
// without anyone's help (the server rolls back what a vanished connection left open).

#include "core/DbValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace core {

class Database;
class FbAttachment;

// Who has a month open, and since when (as the database's clock tells).
struct TitularLuna {
    std::string strUtilizator; // empty when the holder is not known
    std::string strStatie;
    Timestamp deLa;
};

class MonthLock {
public:
    MonthLock() = default;
    ~MonthLock(); // releases
    MonthLock(MonthLock&& other) noexcept;
    MonthLock& operator=(MonthLock&& other) noexcept;
    MonthLock(const MonthLock&) = delete;
    MonthLock& operator=(const MonthLock&) = delete;

    // Takes the month (iAn, iLuna) of strCIF for strCine (NumeUtilizator), or finds out who
    // holds it. Never waits: a month held elsewhere is refused at once.
    static MonthLock Acquire(Database& db, const std::string& strCIF, int iAn, int iLuna,
                             const std::string& strCine);

    bool Held() const;
    // Another accountant holds the month: Titular says who and since when.
    bool Refused() const { return m_bRefused; }
    const TitularLuna& Titular() const { return m_titular; }
    // The engine's text when the lock could not be taken for another reason.
    const std::string& Error() const { return m_strError; }
    // What the user reads when the month is not held.
    std::string Mesaj() const;

    void Release();

private:
    std::weak_ptr<FbAttachment> m_side;
    std::uint64_t m_tr = 0;
    std::string m_strCIF;
    int m_iAn = 0, m_iLuna = 0;
    bool m_bRefused = false;
    TitularLuna m_titular;
    std::string m_strError;
};

} // namespace core
