#pragma once
// What the law-table tests share: a started application with a month's constants, conventions
// saved as the import saves them, the month of March 2024 added from them, and its timesheet
// and payroll worked through the month the way the user types them.

#include "../entry/EntryTestSupport.h"
#include "LunaTest.h"
#include "WorkFolder.h"
#include "core/ConventiiCache.h"
#include "lawtables/LawTablePage.h"
#include "month/Month.h"
#include "shell/VORTAPLApp.h"
#include "widgets/XSimGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace lawtest {

constexpr int kAN = 2024, kLN = 3;
const std::string kCIF = "RO12345";

struct Conventie {
    std::string cnp, nume, categorie;
    int tipMA = 13;
    std::string docData, dataStart, dataAng;
    double salariu = 0;
    int tipCM = 0;
    // timesheet (norm 8: NOL 168 in March 2024) and payroll
    int ore = 0;
    double venit = 0;     // income of the convention period
    double venitCBFS = 0; // sick leave paid from the wage fund
};

inline std::string Num(double f) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.0f", f);
    return sz;
}

// The record of the convention, slots 0..17 (ID_MA and ID_PERS derived from the key so that
// every person has distinct ones; the convention runs until 2030).
inline __tagDATECONVENTIIANGAJATOR Record(const Conventie& c) {
    __tagDATECONVENTIIANGAJATOR v;
    v[slot::CNP] = c.cnp;
    v[slot::CNP_CORECT] = "1" + c.cnp.substr(c.cnp.size() - 12);
    v[slot::NUME] = c.nume;
    v[slot::PRENUME] = "Ion";
    v[slot::ID_PERS] = Num(std::stod(c.cnp.substr(c.cnp.size() - 4)) + 7000);
    v[slot::DATA_START] = c.dataStart;
    v[slot::DATA_SFARSIT] = "2030-12-31";
    v[slot::DATA_ANG] = c.dataAng;
    v[slot::CATEGORIE_PERS] = c.categorie;
    v[slot::ID_MA] = Num(std::stod(c.cnp.substr(c.cnp.size() - 4)) + 9000);
    v[slot::TIP_MA] = std::to_string(c.tipMA);
    v[slot::STARE_MA] = "1";
    v[slot::STARE_PERS] = "0";
    v[slot::TIPCM] = std::to_string(c.tipCM);
    v[slot::SUMA_BAZA_CALCUL_L116] = Num(c.salariu);
    v[slot::DOC_NR] = "CV-" + c.cnp.substr(c.cnp.size() - 3);
    v[slot::DOC_DATA] = c.docData;
    return v;
}

class Month {
public:
    Month() {
        theApp().m_strCIF = kCIF;
        Constant("ZILELUC", kAN, kLN, 21);
    }
    void Constant(const std::string& cs, int an, int ln, double value) {
        entrytest::SetConstant(an, ln, cs, value);
    }
    void Add(const std::vector<Conventie>& list) {
        m_list.insert(m_list.end(), list.begin(), list.end());
        for (const Conventie& c : list)
            testsupport::SaveConvention(theApp().m_db, kCIF, Record(c));
    }
    // The month added from the conventions saved.
    month::Month& Open(bool bFaraRotunjire = false) {
        m_luna = testsupport::AddMonth({kCIF, kAN, kLN}, bFaraRotunjire);
        return *m_luna;
    }
    // The month as it was saved, loaded anew.
    std::unique_ptr<month::Month> Load() const { return testsupport::LoadMonth({kCIF, kAN, kLN}); }
    month::Month& M() { return *m_luna; }
    // The month's row of a person (its key).
    int Row(const std::string& cnp) const {
        for (int i = 0; i < m_luna->Timesheet().Count(); ++i)
            if (m_luna->Timesheet().Rand(i).strCnpLung == cnp)
                return i;
        return -1;
    }
    // The person's hours: whole days of 8 on the first working days, the rest on the next
    // one, every other working day an absence.
    void Hours(const std::string& cnp, int ore) {
        const int i = Row(cnp);
        m_luna->SetNorm(i, "8");
        const LunaLucru& l = m_luna->Luna();
        for (int d = 1; d <= l.iZile; ++d)
            if (!l.IsNelucratoare(d)) {
                const int h = std::min(ore, 8);
                m_luna->SetDayCode(i, d, std::to_string(h));
                ore -= h;
            }
    }
    // The timesheet and the payroll worked: each person's hours, and the month's income that
    // gives the income of the period (NOL 168).
    void Worked() {
        for (const Conventie& c : m_list) {
            Hours(c.cnp, c.ore);
            std::string strEroare;
            const int i = Row(c.cnp);
            if (c.venit > 0)
                m_luna->SetIncome(i, Num(c.ore > 0 ? c.venit * 168 / c.ore : c.venit), strEroare);
            if (c.venitCBFS > 0)
                m_luna->SetIncomeCbfs(i, Num(c.venitCBFS), strEroare);
            EXPECT_EQ(strEroare, "") << c.cnp;
        }
    }
    testsupport::StartedApp& App() { return m_app; }

private:
    testsupport::StartedApp m_app;
    std::vector<Conventie> m_list;
    std::unique_ptr<month::Month> m_luna;
};

// A page showing the month as the main window shows it.
template <class Page> struct Hosted {
    Page page;
    explicit Hosted(month::Month* m = nullptr) {
        page.resize(1200, 700);
        page.SetMonth(m);
    }
    CXSimGrid& grid() { return *page.Grid(); }
    std::string cell(int row, int col) { return GetCellText(grid(), row, col); }
    std::vector<std::vector<std::string>> all() {
        std::vector<std::vector<std::string>> rows;
        for (int r = 1; r <= grid().GetRowCount(); ++r) {
            rows.emplace_back();
            for (int c = 1; c <= grid().GetColCount(); ++c)
                rows.back().push_back(cell(r, c));
        }
        return rows;
    }
    std::vector<std::string> column(int col) {
        std::vector<std::string> v;
        for (int r = 1; r <= grid().GetRowCount(); ++r)
            v.push_back(cell(r, col));
        return v;
    }
};

} // namespace lawtest
