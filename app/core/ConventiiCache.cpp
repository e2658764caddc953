/*
 * Keeps the employer's conventions as records of 26 text slots. Helpers read a slot as a number or
 * a date, and records are looked up by position, by CNP or by measure id. _NDateConventiiAngajator
 * owns each record through a unique_ptr, so the pointers that GetAt, At and Find hand out stay
 * valid until Clear or destruction. Add, Clear, GetAt and Find clear m_strLastError on entry, and
 * GetAt and Find set it when they fail; At and GetDocument leave it untouched.
 */
#include "core/ConventiiCache.h"

#include "core/ValueFunctions.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

double __tagDATECONVENTIIANGAJATOR::Number(int i) const {
    const std::string& s = (*this)[i];
    double f = 0;
    // A false result from ParseDouble turns unreadable text into 0, so "" and "abc" read the same
    // as "0".
    return core::ParseDouble(s, f) ? f : 0;
}

namespace {

// A whole number as scanf's %d reads it: blanks, a sign, then digits. Showing a month reads
// every person's convention dates for every day; scanf itself took a twentieth of it.
bool ReadInt(const char*& p, int& v) {
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    long long n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        // The value is capped at INT_MAX while it is read, so a long run of digits saturates
        // instead of overflowing: "99999999999" gives 2147483647.
        n = std::min<long long>(n * 10 + (*p - '0'), INT_MAX);
        ++p;
    }
    // A capped negative value gives -INT_MAX rather than INT_MIN.
    v = static_cast<int>(negative ? -n : n);
    return true;
}

} // namespace

int __tagDATECONVENTIIANGAJATOR::DateNumber(int i) const {
    // "Y-M-D" and nothing after it.
    const char* p = (*this)[i].c_str();
    int y = 0, m = 0, d = 0;
    // Each of the first two numbers must be followed by '-', and the last by the end of the text.
    // "2024-03-05" gives 20240305, while "2024-03-05 " with a trailing blank, or an empty slot,
    // gives 0. Leading blanks before each number are accepted.
    if (!ReadInt(p, y) || *p != '-' || !ReadInt(++p, m) || *p != '-' || !ReadInt(++p, d) || *p)
        return 0;
    return y * 10000 + m * 100 + d;
}

void _NDateConventiiAngajator::Clear() {
    m_strLastError.clear();
    m_records.clear();
}

// A null record is ignored, but the error text is cleared all the same.
void _NDateConventiiAngajator::Add(std::unique_ptr<__tagDATECONVENTIIANGAJATOR> pRecord) {
    m_strLastError.clear();
    if (pRecord)
        m_records.push_back(std::move(pRecord));
}

int _NDateConventiiAngajator::GetCount() const {
    return static_cast<int>(m_records.size());
}

__tagDATECONVENTIIANGAJATOR* _NDateConventiiAngajator::GetAt(int iPos) {
    m_strLastError.clear();
    if (iPos < 0 || iPos >= GetCount()) {
        char sz[96];
        std::snprintf(sz, sizeof sz, "Pozitia %d din lista este invalida.", iPos);
        m_strLastError = sz;
        return nullptr;
    }
    return m_records[static_cast<size_t>(iPos)].get();
}

const __tagDATECONVENTIIANGAJATOR* _NDateConventiiAngajator::At(int iPos) const {
    return iPos >= 0 && iPos < GetCount() ? m_records[static_cast<size_t>(iPos)].get() : nullptr;
}

__tagDATECONVENTIIANGAJATOR* _NDateConventiiAngajator::Find(const std::string& strCNPLung) {
    m_strLastError.clear();
    if (strCNPLung.empty()) {
        m_strLastError = "CNP Lung gol";
        return nullptr;
    }
    const QString key = QString::fromStdString(strCNPLung);
    for (auto& p : m_records)
        if (QString::fromStdString((*p)[slot::CNP]).compare(key, Qt::CaseInsensitive) == 0)
            return p.get();
    m_strLastError = "CNP Lung negasit";
    return nullptr;
}

bool _NDateConventiiAngajator::GetDocument(const std::string& strIdMA, std::string& strDocNr,
                                           std::string& strDocData) const {
    // Both outputs are emptied first, so a false result never leaves earlier values in them.
    strDocNr.clear();
    strDocData.clear();
    if (strIdMA.empty())
        return false;
    const QString key = QString::fromStdString(strIdMA);
    for (const auto& p : m_records)
        if (QString::fromStdString((*p)[slot::ID_MA]).compare(key, Qt::CaseInsensitive) == 0) {
            strDocNr = (*p)[slot::DOC_NR];
            strDocData = (*p)[slot::DOC_DATA];
            return true;
        }
    return false;
}
