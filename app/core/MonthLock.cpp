/*
 * Reserves one month of one employer for editing by holding a row lock in an open, uncommitted
 * transaction on the database's side attachment. Acquire updates or inserts the month's row in
 * ATO_BLOCARE_LUNA without waiting. When another transaction holds that row, the lock comes back
 * refused, with the holder read from ATO_LUNA_DESCHISA, which each holder writes in a separate
 * committed transaction. The lock lasts as long as that transaction: Release, the destructor and
 * move assignment roll it back, and Held asks the attachment whether it is still open. Mesaj turns
 * the resulting state into the sentence shown to the user.
 */
#include "core/MonthLock.h"

#include "core/Database.h"
#include "core/FbAttachment.h"
#include "core/MesajEroareBD.h"
#include "core/TraceLog.h"
#include "core/Utilizator.h"
#include "core/ValueFunctions.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace core {
namespace {

// The engine's ways of saying that another transaction has the row.
bool RowHeldElsewhere(std::string text) {
    // Lowercased first because the patterns are lowercase. The key-violation text counts as well,
    // since two first openings of a month both insert the same key.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* part : {"lock conflict", "update conflict", "deadlock",
                             "concurrent transaction", "primary or unique key"})
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

std::string Luna(const std::string& strCIF, int iAn, int iLuna) {
    // For example, month 3 prints as "03" before the year.
    return Format("Luna %02d.%d a angajatorului cu CIF-ul %s", iLuna, iAn, strCIF.c_str());
}

TitularLuna ReadHolder(Database& db, const std::string& strCIF, int iAn, int iLuna) {
    TitularLuna t;
    // Read in a read-only transaction of its own, so it sees the row the holder committed. When
    // there is no row, the names stay empty and deLa keeps its default value.
    Transaction tr(db, TransactionMode::ReadOnly);
    Statement st(tr);
    st.Execute("SELECT UTILIZATOR, STATIE, DE_LA FROM ATO_LUNA_DESCHISA WHERE CIF = ? AND AN = ? "
               "AND LN = ?",
               {strCIF, std::int64_t(iAn), std::int64_t(iLuna)});
    if (st.Fetch()) {
        t.strUtilizator = st.GetText("UTILIZATOR");
        t.strStatie = st.GetText("STATIE");
        t.deLa = st.GetTimestamp("DE_LA");
    }
    return t;
}

} // namespace

MonthLock::~MonthLock() {
    Release();
}

MonthLock::MonthLock(MonthLock&& other) noexcept {
    *this = std::move(other);
}

MonthLock& MonthLock::operator=(MonthLock&& other) noexcept {
    if (this != &other) {
        // The lock this object held is released before it takes over the other's.
        Release();
        m_side = std::move(other.m_side);
        // other is left with no transaction, so its destructor rolls back nothing that now belongs
        // to this object.
        m_tr = std::exchange(other.m_tr, 0);
        m_strCIF = std::move(other.m_strCIF);
        m_iAn = other.m_iAn;
        m_iLuna = other.m_iLuna;
        m_bRefused = other.m_bRefused;
        m_titular = std::move(other.m_titular);
        m_strError = std::move(other.m_strError);
    }
    return *this;
}

MonthLock MonthLock::Acquire(Database& db, const std::string& strCIF, int iAn, int iLuna,
                             const std::string& strCine) {
    MonthLock lock;
    lock.m_strCIF = strCIF;
    lock.m_iAn = iAn;
    lock.m_iLuna = iLuna;
    const std::vector<Value> key{strCIF, std::int64_t(iAn), std::int64_t(iLuna)};
    std::shared_ptr<FbAttachment> side;
    FbAttachment::TransactionId tr = 0;
    try {
        side = db.SideAttachment();
        // NoWait makes a row already locked by another transaction fail at once instead of
        // blocking the user.
        tr = side->StartNoWait();
        // A month never opened before has no row yet: the insert, uncommitted, locks as well
        // as the update of an existing row does, and vanishes when the lock ends.
        side->Execute(tr,
                      "UPDATE OR INSERT INTO ATO_BLOCARE_LUNA (CIF, AN, LN, BLOCARI) VALUES (?, "
                      "?, ?, 1) MATCHING (CIF, AN, LN)",
                      key);
    } catch (const std::exception& e) {
        // Rolled back only when a transaction was started; tr stays 0 if SideAttachment or
        // StartNoWait threw.
        if (side && tr)
            try {
                side->Rollback(tr);
            } catch (...) {
            }
        // Without a side attachment, the failure is a connection error, not a refusal. A refusal
        // keeps m_strError empty, and failing to read the holder only loses the name.
        if (side && RowHeldElsewhere(e.what())) {
            lock.m_bRefused = true;
            try {
                lock.m_titular = ReadHolder(db, strCIF, iAn, iLuna);
            } catch (const std::exception&) {
            }
        } else {
            lock.m_strError = e.what();
        }
        return lock;
    }
    // The transaction stays open from here on, and that is what holds the row.
    lock.m_side = side;
    lock.m_tr = tr;
    // Who holds it, committed apart so that whoever is refused can read it. Only the holder
    // of the lock writes it, so no two writers meet here.
    FbAttachment::TransactionId info = 0;
    try {
        info = side->StartNoWait();
        side->Execute(info,
                      "UPDATE OR INSERT INTO ATO_LUNA_DESCHISA (CIF, AN, LN, UTILIZATOR, STATIE, "
                      "DE_LA) VALUES (?, ?, ?, ?, ?, CURRENT_TIMESTAMP) MATCHING (CIF, AN, LN)",
                      {strCIF, std::int64_t(iAn), std::int64_t(iLuna), strCine, NumeStatie()});
        side->Commit(info);
    } catch (const std::exception& e) {
        try {
            side->Rollback(info);
        } catch (...) {
        }
        // The month is held all the same; only the name others would read is missing.
        WriteLog("[ERR][MonthLock::Acquire] oo-->> " + std::string(e.what()));
    }
    return lock;
}

bool MonthLock::Held() const {
    const std::shared_ptr<FbAttachment> side = m_side.lock();
    // False after Release, once the attachment has been destroyed, or when the attachment reports
    // the transaction as no longer open.
    return side && m_tr && side->Open(m_tr);
}

void MonthLock::Release() {
    if (const std::shared_ptr<FbAttachment> side = m_side.lock(); side && m_tr) {
        try {
            // Rolling back drops the uncommitted update or insert, which frees the row for the
            // next Acquire.
            side->Rollback(m_tr);
        } catch (...) {
            // The connection has gone, and the lock with it.
        }
    }
    m_side.reset();
    m_tr = 0;
}

std::string MonthLock::Mesaj() const {
    const std::string luna = Luna(m_strCIF, m_iAn, m_iLuna);
    // The cases are checked in order: held by this object, refused, failed with an error, and none
    // of these, as after Release.
    if (Held())
        return luna + " este deschisa pentru modificare de dumneavoastra.";
    if (m_bRefused) {
        std::string cine = "un alt utilizator";
        if (!m_titular.strUtilizator.empty()) {
            const Timestamp& t = m_titular.deLa;
            cine = m_titular.strUtilizator;
            if (!m_titular.strStatie.empty())
                cine += " pe calculatorul " + m_titular.strStatie;
            // A year of 0 means no timestamp was read, so the time is left out; otherwise it
            // prints as "dd.mm.yyyy, ora hh:mm".
            if (t.year > 0)
                cine += Format(" din %02d.%02d.%d, ora %02d:%02d", t.day, t.month, t.year, t.hour,
                               t.minute);
        }
        return luna + " este deschisa pentru modificare de " + cine +
               ".\nPana cand o inchide, luna poate fi doar vizualizata.";
    }
    if (!m_strError.empty())
        return luna + " nu a putut fi rezervata pentru modificare.\n\n" + MesajEroareBD(m_strError);
    return luna + " nu este deschisa pentru modificare.";
}

} // namespace core
