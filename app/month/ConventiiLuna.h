#pragma once
// The conventions of an employer running in the working month: the persons of the month. Each
// convention keeps the texts the conventions page shows (27 columns, descriptions joined from
// the reference tables) and its record (the slots the timesheet and payroll fill and the law
// tables read). Records are found by their key, CNP LUNG, through an index built once with
// the list, so no pass over the month scans the list per person.

#include "core/ConventiiCache.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace core {
class Statement;
}

namespace month {

class ConventiiLuna {
public:
    static constexpr int kColoane = 27;
    using Celule = std::array<std::string, kColoane>;

    // Reads the employer's conventions running in the month (those ending before its first day
    // left out), in the order the page lists them; throws core::DbError.
    void Citeste(core::Statement& st, const std::string& strCIF, int iAn, int iLuna);
    void Clear();

    int Count() const { return m_lista.GetCount(); }
    const Celule& Texte(int i) const { return m_celule[static_cast<size_t>(i)]; }
    const __tagDATECONVENTIIANGAJATOR& Record(int i) const { return *m_lista.At(i); }
    __tagDATECONVENTIIANGAJATOR& Record(int i) { return *m_lista.GetAt(i); }
    // The first record whose key equals strCnpLung ignoring letter case; null for an empty key
    // or a person the month does not hold.
    __tagDATECONVENTIIANGAJATOR* Find(const std::string& strCnpLung) const;
    // DOC_NR and DOC_DATA of the first convention with that ID_MA; false (both emptied) without.
    bool GetDocument(const std::string& strIdMA, std::string& strDocNr,
                     std::string& strDocData) const;
    // The list itself, for the checks that read every record.
    const _NDateConventiiAngajator& Lista() const { return m_lista; }

    // A convention added directly (tests, tools): its record's slots 0..17 set by the caller.
    void Add(std::unique_ptr<__tagDATECONVENTIIANGAJATOR> pRecord, Celule celule = {});

private:
    void Indexeaza(int i);

    _NDateConventiiAngajator m_lista;
    std::vector<Celule> m_celule;
    std::unordered_map<std::string, int> m_dupaCheie;
    std::unordered_map<std::string, int> m_dupaIdMa;
    // Per record: the record itself when its key answers with it (the first of its key), else
    // null.
    std::vector<__tagDATECONVENTIIANGAJATOR*> m_primulCheii;
    // The record after the last one found: a month's stored rows come back in the order of its
    // conventions, so the next key asked for is mostly that record's.
    mutable int m_iUrmator = 0;
};

// The key as the index holds it: letters folded to lower case.
std::string CheieIndex(const std::string& strCheie);

} // namespace month
