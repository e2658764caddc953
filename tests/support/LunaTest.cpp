/*
 * Builds the month objects tests use from the running application's state. ContextAplicatie takes
 * the application's constants and holidays. SaveConvention inserts one convention row, turning
 * text slots into typed values. AddMonth, LoadMonth and SaveMonth go through the month class and
 * turn a reported error into a failed expectation or a returned message. LunaAfisata owns the
 * shown month, hands it to pages and journals every Changed signal it emits.
 */
#include "LunaTest.h"

#include "core/Database.h"
#include "core/Queries.h"
#include "shell/TabPage.h"
#include "shell/VORTAPLApp.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testsupport {
namespace {

// An empty slot becomes NULL; any other text goes through std::stoll, which throws on text that is
// not a number. For example, "12" becomes 12.
core::Value Numar(const std::string& strText) {
    if (strText.empty())
        return core::Null{};
    return std::int64_t(std::stoll(strText));
}

core::Value Data(const std::string& strText) {
    core::Date d;
    // Text that does not yield three dash-separated integers, an empty slot included, is stored as
    // NULL.
    if (std::sscanf(strText.c_str(), "%d-%d-%d", &d.year, &d.month, &d.day) != 3)
        return core::Null{};
    return d;
}

} // namespace

month::Context ContextAplicatie(bool bFaraRotunjire) {
    CVORTAPLApp& app = theApp();
    return month::ContextDin(app.m_constante, app.m_pSarbatori.get(), bFaraRotunjire);
}

void SaveConvention(core::Database& db, const std::string& strCIF,
                    const __tagDATECONVENTIIANGAJATOR& rec) {
    core::Transaction tr(db);
    tr.Start();
    core::Statement st(tr);
    // The income base is the one slot that stores 0.0 rather than NULL when empty.
    st.Execute("INSERT INTO ATO_INFO_CONVENTII (CIF, CNP, CNP_CORECT, NUME, PRENUME, ID_PERS, "
               "DATA_START, DATA_SFARSIT, DATA_PENS, DATA_ANG, CATEGORIE_PERS, ID_MA, TIP_MA, "
               "STARE_MA, STARE_PERS, TIPCM, SUMA_BAZA_CALCUL_L116, DOC_NR, DOC_DATA) VALUES (?, "
               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {strCIF, Numar(rec[slot::CNP]), Numar(rec[slot::CNP_CORECT]), rec[slot::NUME],
                rec[slot::PRENUME], Numar(rec[slot::ID_PERS]), Data(rec[slot::DATA_START]),
                Data(rec[slot::DATA_SFARSIT]), Data(rec[slot::DATA_PENS]),
                Data(rec[slot::DATA_ANG]), rec[slot::CATEGORIE_PERS], Numar(rec[slot::ID_MA]),
                Numar(rec[slot::TIP_MA]), Numar(rec[slot::STARE_MA]), Numar(rec[slot::STARE_PERS]),
                Numar(rec[slot::TIPCM]),
                rec[slot::SUMA_BAZA_CALCUL_L116].empty()
                    ? core::Value(0.0)
                    : core::Value(std::stod(rec[slot::SUMA_BAZA_CALCUL_L116])),
                rec[slot::DOC_NR], Data(rec[slot::DOC_DATA])});
    tr.Commit();
}

std::unique_ptr<month::Month> AddMonth(const month::MonthKey& key, bool bFaraRotunjire) {
    std::string strEroare;
    auto m = month::Month::Add(theApp().m_db, key, ContextAplicatie(bFaraRotunjire), strEroare);
    EXPECT_EQ(strEroare, "");
    return m;
}

std::unique_ptr<month::Month> LoadMonth(const month::MonthKey& key) {
    std::string strEroare;
    int iFara = 0;
    std::string strCIF = key.strCIF;
    // Rounding is turned off only when the employer's calculation mode can be read and is
    // non-zero; a failed read leaves rounding on.
    const bool bFara = GetModCalculAgent(theApp().m_db, strCIF, iFara) && iFara != 0;
    auto m = month::Month::Load(theApp().m_db, key, ContextAplicatie(bFara), strEroare);
    EXPECT_EQ(strEroare, "");
    return m;
}

std::string SaveMonth(month::Month& m, bool bFinalizare) {
    month::Parte parte = month::Parte::Centralizator;
    std::string strMesaj;
    // An empty string means the save succeeded; otherwise the month's message is returned.
    return m.Save(theApp().m_db, bFinalizare, parte, strMesaj) ? std::string() : strMesaj;
}

void LunaAfisata::Show(std::unique_ptr<month::Month> luna,
                       std::initializer_list<CTabPage*> pagini) {
    // The pages let go of the old month first, so none holds its pointer when the reassignment
    // below destroys it.
    for (CTabPage* p : pagini)
        p->SetMonth(nullptr);
    m_luna = std::move(luna);
    // The journal restarts with each month shown. A null month leaves the pages empty and connects
    // nothing.
    changes.clear();
    if (!m_luna)
        return;
    // Connected before the pages receive the month, so changes reported while they take it are
    // journaled too.
    QObject::connect(m_luna.get(), &month::Month::Changed,
                     [this](const month::Schimbari& s) { changes.push_back(s); });
    for (CTabPage* p : pagini)
        p->SetMonth(m_luna.get());
}

} // namespace testsupport
