#pragma once
// What the tests of the month pages share: an employer with its conventions imported from a
// document of the test data, and the summary and conventions pages showing one month as the
// main window shows it.

#include "EntryTestSupport.h"
#include "LunaTest.h"
#include "core/Database.h"
#include "entry/DateConventiiAngajatorDlg.h"
#include "entry/SubventiiDlg.h"
#include "exchange/ConventiiKreno.h"
#include "month/Month.h"
#include "shell/VORTAPLApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lunatest {

inline std::string DataFile(const std::string& name) {
    std::ifstream in(std::string(VORTAPL_TEST_DATA) + "/entry/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saves the persons of a conventions document under strCIF, as the import does.
inline void ImportConventii(const std::string& strDocument, const std::string& strCIF) {
    std::vector<ConventieRow> rows;
    std::string strError;
    ASSERT_EQ(ParseConventii(strDocument, rows, strError), ParseResult::Ok) << strError;
    ASSERT_TRUE(VerificaConventii(rows, strError)) << strError;
    SaveConventii(theApp().m_db, strCIF, "0123456789abcdef0123456789abcdef", rows);
}

using entrytest::Exec;
using entrytest::SetConstant;

inline void AddEmployer(const std::string& strCIF, const std::string& strCodJudet, int iCurent) {
    Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE) VALUES (?, ?, ?, ?)",
         {strCIF, std::int64_t(iCurent), strCodJudet, std::string("SC Exemplu SRL")});
}

const std::string kCIF = "12345678";

struct PaginiLuna {
    testsupport::LunaAfisata luna;
    CSubventiiDlg subventii;
    CDateConventiiAngajatorDlg conventii;
    std::vector<month::Schimbari>& schimbari = luna.changes;

    void Show(std::unique_ptr<month::Month> m) {
        luna.Show(std::move(m), {&subventii, &conventii});
    }
    // A month added from the employer's conventions.
    void NewMonth(int iAn, int iLuna) { Show(testsupport::AddMonth({kCIF, iAn, iLuna})); }
    // A saved month shown.
    void LoadMonth(int iAn, int iLuna) { Show(testsupport::LoadMonth({kCIF, iAn, iLuna})); }
    month::Month& M() { return luna.M(); }
};

} // namespace lunatest
