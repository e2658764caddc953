/*
 * Builds the file names the agency uses for an employer from COD_JUDET and CIF, their address on
 * its site and their path in the working folder; for example, 12 and 345 give 12_345.crypt.
 */
#include "exchange/FisiereKreno.h"

#include <filesystem>

std::string NumeFisierConventii(const std::string& strCodJudet, const std::string& strCIF) {
    return strCodJudet + "_" + strCIF + ".crypt";
}

std::string NumeFisierPIN(const std::string& strCodJudet, const std::string& strCIF) {
    return strCodJudet + "_" + strCIF + "_1.crypt";
}

std::string AdresaWebKreno(const std::string& strAdresaWeb, const std::string& strNume) {
    return strAdresaWeb + "dump_date_angajator/" + strNume;
}

std::string CaleInDirectorLucru(const std::string& strDirector, const std::string& strNume) {
    return (std::filesystem::path(strDirector) / strNume).string();
}
