#pragma once
// The extracts of the data-entry tabs: the timesheet ("EXTRAS DIN PONTAJ"), the payroll
// ("EXTRAS DIN STATUL DE PLATA") and the subsidy summary ("CENTRALIZATOR SUBVENTII"), composed
// from the month as its pages show it.

#include "print/Tiparire.h"

namespace month {
class Month;
}

namespace extrase {

tiparire::Document ComposePontaj(const month::Month& m, const tiparire::Angajator& a,
                                 const platform::DateTime& azi);
tiparire::Document ComposeStatDePlata(const month::Month& m, const tiparire::Angajator& a,
                                      const platform::DateTime& azi);
// bNewMA: the employer's conventions of the month fall under art. 93^4 (the numbered label of
// row 5 names it).
tiparire::Document ComposeCentralizator(const month::Month& m, const tiparire::Angajator& a,
                                        const platform::DateTime& azi, bool bNewMA);

} // namespace extrase
