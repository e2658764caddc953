#pragma once
// Names and places of the files the agency publishes for an employer: the conventions file
// and the PIN file, in the folder "dump_date_angajator/" of its web site (option ADRESA_WEB)
// and, once downloaded, in the working folder.

#include <string>

// COD_JUDET + "_" + CIF + ".crypt"
std::string NumeFisierConventii(const std::string& strCodJudet, const std::string& strCIF);
// COD_JUDET + "_" + CIF + "_1.crypt"
std::string NumeFisierPIN(const std::string& strCodJudet, const std::string& strCIF);
// strAdresaWeb (option ADRESA_WEB, ending in "/") + "dump_date_angajator/" + strNume
std::string AdresaWebKreno(const std::string& strAdresaWeb, const std::string& strNume);
// strDirector (the working folder) + "/" + strNume
std::string CaleInDirectorLucru(const std::string& strDirector, const std::string& strNume);
