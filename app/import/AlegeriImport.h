#pragma once
// How an employer's payroll program lays out its files, kept from one month to the next: the
// columns the user chose for the timesheet and the payroll (as ImportPontaj.h and ImportStat.h
// write them) and the letter codes mapped to the timesheet's own. Each employer keeps its own:
// two employers of one accountant may use two payroll programs.

#include "tabular/ImportPontaj.h"

#include <string>
#include <string_view>

namespace core {
class Database;
}

namespace importuri {

enum class FisierImport { Pontaj, Stat, Coduri };

// The choices kept for the employer ("" when none were kept). False with the reason, for the
// user, when the database could not be read.
bool CitesteAlegeri(core::Database& db, const std::string& strCIF, FisierImport fisier,
                    std::string& strAlegeri, std::string& strEroare);
// Keeps the choices in a transaction of its own, replacing the ones kept before.
bool SalveazaAlegeri(core::Database& db, const std::string& strCIF, FisierImport fisier,
                     const std::string& strAlegeri, std::string& strEroare);

// The letter codes as text ("CM=-2;CO=-1;..."), and back: false for a text that holds a code
// that is not a letter code or maps to no timesheet code ("X", "-4".."24").
std::string TextCoduri(const CoduriPontaj& coduri);
bool CoduriDinText(std::string_view text, CoduriPontaj& coduri);
// Whether a letter code and the timesheet code it maps to can be kept: letters only (upper
// case) and "X" or a whole number from -4 to 24.
bool CodLiteraValid(const std::string& strLitere, const std::string& strCod);

} // namespace importuri
