#include "core/DetailId.h"

#include <QDateTime>

#include <algorithm>
#include <map>
#include <vector>

namespace core {
namespace {

// The keys come from the database's sequence SEQ_ID_DETALII, whose value is the last key
// handed out, in milliseconds since 1970: the engine gives every caller of GEN_ID a range of
// its own, without locks, so desks that save at the same moment never draw the same key.
// Keys handed out in this process come from a block reserved ahead.
constexpr qint64 kBlock = 100;

struct Keys {
    std::map<std::string, qint64> floors; // table -> its largest key when first met
    qint64 floor = 0;                     // the largest of them
    qint64 next = 1, end = 0;             // the block reserved: next .. end
};

Keys& keys() {
    static Keys k;
    return k;
}

qint64 toMs(const Timestamp& t) {
    QDateTime dt(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, t.msec));
    return dt.isValid() ? dt.toMSecsSinceEpoch() : 0;
}

Timestamp fromMs(qint64 ms) {
    QDateTime dt = QDateTime::fromMSecsSinceEpoch(ms);
    QDate d = dt.date();
    QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

qint64 genId(Statement& st, qint64 step) {
    st.Execute("SELECT GEN_ID(SEQ_ID_DETALII, CAST(? AS BIGINT)) AS V FROM RDB$DATABASE",
               {std::int64_t(step)});
    st.Fetch();
    return st.GetInt64("V");
}

// Reserves a block of `block` keys that are all at least atLeast.
void reserve(Transaction& tr, qint64 atLeast, qint64 block = kBlock) {
    Keys& k = keys();
    Statement st(tr);
    qint64 end = genId(st, block);
    if (end - block + 1 < atLeast) {
        // The sequence is behind the clock (or behind keys stored before it existed): move it
        // on; whoever moved it meanwhile only moves it further.
        genId(st, atLeast - (end - block + 1));
        end = genId(st, block);
    }
    k.next = end - block + 1;
    k.end = end;
}

qint64 atLeastNow() {
    return std::max(QDateTime::currentMSecsSinceEpoch(), keys().floor + 1);
}

// The largest key of the table, read on its first use in the process: keys drawn here follow it.
void knowFloor(Transaction& tr, const std::string& strTable) {
    Keys& k = keys();
    if (k.floors.count(strTable))
        return;
    qint64 last = 0;
    Statement st(tr);
    // The table name is one of the program's own, never user input.
    st.Execute("SELECT MAX(ID) AS MAXID FROM " + strTable);
    if (st.Fetch() && !st.IsNull("MAXID"))
        last = toMs(st.GetTimestamp("MAXID"));
    k.floors[strTable] = last;
    k.floor = std::max(k.floor, last);
}

} // namespace

Timestamp NextDetailId(Transaction& tr, const std::string& strTable) {
    Keys& k = keys();
    knowFloor(tr, strTable);
    // A key is the time of the insert, or just after the keys before it when rows are
    // inserted faster than one a millisecond; a block left from long ago is not used.
    const qint64 atLeast = atLeastNow();
    if (k.next > k.end || k.next < atLeast)
        reserve(tr, atLeast);
    return fromMs(k.next++);
}

void ReserveDetailIds(Transaction& tr, const std::vector<std::string>& tables,
                      std::int64_t iCount) {
    for (const std::string& t : tables)
        knowFloor(tr, t);
    Keys& k = keys();
    if (iCount <= 0 || (k.end - k.next + 1 >= iCount && k.next >= atLeastNow()))
        return;
    // The block starts at the clock and is drawn faster than one key a millisecond, so no key
    // of it falls behind the clock while the rows are inserted.
    reserve(tr, atLeastNow(), std::max<qint64>(iCount, kBlock));
}

void ResetDetailIds() {
    keys() = Keys{};
}

} // namespace core
