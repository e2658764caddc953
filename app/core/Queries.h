#pragma once
// Queries shared by many pages. Each runs in a transaction of its own on the database it is
// given, traces its statement, and on a database error logs "[ERR][signature] oo-->> text"
// and returns false. None shows a message: the caller decides what the user sees.

#include <string>

namespace core {
class Database;
}

bool GetDBVersion(core::Database& db, std::string& strVersion);
bool IsAgentDefined(core::Database& db, const std::string& strCIF);
bool IsLunaFinala(core::Database& db, int iAnul, int iLuna, const std::string& strCIF);
bool ExistaDecont(core::Database& db, int iAnul, int iLuna, const std::string& strCIF);
// Reopens a finalized settlement (state 0), recording who reopened it.
bool DeschideLuna(core::Database& db, int iAnul, int iLuna, const std::string& strCIF);
bool SetAgentImplicit(core::Database& db, const std::string& strCIF);
bool GetAgentImplicit(core::Database& db, std::string& strCIF);
bool GetDateAgentImplicit(core::Database& db, std::string& strCIF, std::string& strDEN,
                          std::string& strCodJudet);
bool GetDetaliuAgentImplicit(core::Database& db, const std::string& strProp, std::string& strVal);
bool GetModCalculAgent(core::Database& db, std::string& strCIF, int& bFaraRotunjire);
bool GetCSAsString(core::Database& db, const std::string& strCS, int iAnul, int iLuna,
                   std::string& strVal);
bool ExistaCS(core::Database& db, int iAn, int iLn);
bool GetNewMA(core::Database& db, const std::string& strCIF, int iAnul, int iLuna, int& iNewMA);
