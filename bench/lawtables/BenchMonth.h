// What the law-table benchmarks share: a month of N persons built from conventions given in
// memory, worked the whole month.
#pragma once

#include "LunaTest.h"
#include "core/ConventiiCache.h"
#include "month/ConventiiLuna.h"
#include "month/Month.h"

#include <functional>
#include <memory>
#include <string>

namespace benchmonth {

using Persoana = __tagDATECONVENTIIANGAJATOR;

// Through a function: GCC 12 warns falsely on short literals assigned in place.
inline void Set(Persoana& p, int iSlot, std::string strText) {
    p[iSlot] = std::move(strText);
}

// March 2024 of the employer 12345678 with N persons hired on 25.10.2013 under Art. 80,
// category A, each with a measure of their own (`adjust` then gives person i what sets one
// benchmark's month apart), every one of them with the norm of 8 taken over from the month
// before, present every working day (168 hours) and paid 2500 lei. The constants are the
// application's.
inline std::unique_ptr<month::Month>
WorkedMonth(int iPersons, const std::function<void(int, Persoana&)>& adjust) {
    month::ConventiiLuna conventii;
    month::Month::Norme norme;
    for (int i = 0; i < iPersons; ++i) {
        auto r = std::make_unique<Persoana>();
        Persoana& p = *r;
        Set(p, slot::CNP, std::to_string(185010000000000LL + i));
        Set(p, slot::CNP_CORECT, std::to_string(1850100000000LL + i));
        Set(p, slot::NUME, "Popescu" + std::to_string(i));
        Set(p, slot::PRENUME, "Ion");
        Set(p, slot::ID_PERS, std::to_string(700000 + i));
        Set(p, slot::DATA_START, "2013-10-25");
        Set(p, slot::DATA_SFARSIT, "2029-12-31");
        Set(p, slot::DATA_ANG, "2013-10-25");
        Set(p, slot::CATEGORIE_PERS, "A");
        Set(p, slot::ID_MA, std::to_string(900000 + i));
        Set(p, slot::TIP_MA, "13");
        Set(p, slot::DOC_NR, std::to_string(i) + "/2012");
        Set(p, slot::DOC_DATA, "2012-05-01");
        if (adjust)
            adjust(i, p);
        norme.dupaCheie[p[slot::CNP]] = "8";
        conventii.Add(std::move(r));
    }
    auto m = month::Month::Build({"12345678", 2024, 3}, testsupport::ContextAplicatie(),
                                 std::move(conventii), norme);
    m->MarkPresent();
    std::string strEroare;
    for (int i = 0; i < m->Payroll().Count(); ++i)
        m->SetIncome(i, "2500", strEroare);
    return m;
}

} // namespace benchmonth
