#pragma once
// The timesheet and payroll of n persons as a payroll program exports them for March 2024 (a
// Friday the 1st): a running number, the personal code (cnp(i)), a name with Romanian letters,
// the day codes (L on weekends, CO on the 12th for every third person, CM on the 13th for every
// seventh, 8 hours otherwise) and the norm; then the gross incomes in whole lei, with a CBFS
// income for the persons on sick leave.

#include "tabular/Tabel.h"

#include <functional>
#include <string>
#include <vector>

namespace benchfisiere {

inline bool Weekend(int d) {
    const int z = (d + 4) % 7; // 0 Sunday, 6 Saturday
    return z == 0 || z == 6;
}

inline FoaieScrisa Pontaj(int n, const std::function<std::string(int)>& cnp) {
    FoaieScrisa f;
    f.strNume = "Pontaj";
    f.antet = {"Nr", "CNP", "Nume si prenume"};
    for (int d = 1; d <= 31; ++d)
        f.antet.push_back(std::to_string(d));
    f.antet.push_back("Norma");
    for (int i = 0; i < n; ++i) {
        std::vector<Celula> r = {
            Celula::FromNumar(i + 1), Celula::FromText(cnp(i)),
            Celula::FromText("Ştefănescu-Ţuţuianu Mădălina " + std::to_string(i))};
        for (int d = 1; d <= 31; ++d)
            r.push_back(Weekend(d)              ? Celula::FromText("L")
                        : d == 12 && i % 3 == 0 ? Celula::FromText("CO")
                        : d == 13 && i % 7 == 0 ? Celula::FromText("CM")
                                                : Celula::FromNumar(8));
        r.push_back(Celula::FromNumar(8));
        f.randuri.push_back(std::move(r));
    }
    return f;
}

inline FoaieScrisa Stat(int n, const std::function<std::string(int)>& cnp) {
    FoaieScrisa f;
    f.strNume = "Stat";
    f.antet = {"CNP", "Nume", "Venit brut", "Venit brut CBFS"};
    for (int i = 0; i < n; ++i)
        f.randuri.push_back({Celula::FromText(cnp(i)),
                             Celula::FromText("Ştefănescu-Ţuţuianu Mădălina " + std::to_string(i)),
                             Celula::FromNumar(4000 + i % 1000),
                             Celula::FromNumar(i % 7 == 0 ? 180 : 0)});
    return f;
}

} // namespace benchfisiere
