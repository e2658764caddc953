#pragma once
// The settlement of a month written as the agency's document and enciphered as a transfer file,
// the same for the program's menu and for the command-line tool: the same month at the same
// time gives the same bytes.
//
// The plain document never reaches the disk: it holds names and personal codes, and a failed
// or interrupted export must leave neither a half file nor that text behind. It is built and
// enciphered in memory, and the transfer file is written through a temporary file renamed
// into place.

#include "exchange/DocumentDecont.h"
#include "platform/Clock.h"

#include <string>

namespace core {
class Database;
}
namespace month {
class Month;
}

// The document's data: the month's tables and the employer's identity and properties read from
// the database. False with the error (explained) when the employer cannot be read.
bool DateExport(core::Database& db, const month::Month& m, DateDecont& d,
                std::string& strCodJudet, std::string& strError);

// Writes "<name>.crypt" of the month into strFolder, named after the time `acum`;
// strTransferPath receives its path. False with the error, for the user, otherwise.
bool ExportaLuna(core::Database& db, const month::Month& m, const std::string& strFolder,
                 const platform::DateTime& acum, std::string& strTransferPath,
                 std::string& strError);
