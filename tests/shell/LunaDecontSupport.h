#pragma once
// A main window on a real database with nine small pages in place of the real ones: each
// records the month it is shown and whether it is read-only. The employer has one person under
// a convention, so a month added has a timesheet and a payroll row; a test "types" through the
// month itself (the payroll note, the wage fund), as the real pages would.

#include "LunaTest.h"
#include "PaginaGoala.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/DetailId.h"
#include "month/Month.h"
#include "gui/ModalDialog.h"
#include "shell/SelectieLunaDlg.h"
#include "shell/TabPage.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace lunatest {

// A page was shown a whole month: its period (0: none) and whether it is read-only.
struct Event {
    int page, luna;
    bool readOnly;
    bool operator==(const Event&) const = default;
};

class TestPage : public testsupport::PaginaGoala {
public:
    TestPage(int index, std::vector<Event>& journal) : m_index(index), m_journal(journal) {}

protected:
    void ShowMonth() override {
        m_journal.push_back({m_index, Month() ? Month()->Key().Perioada() : 0, ReadOnly()});
    }

private:
    int m_index;
    std::vector<Event>& m_journal;
};

// A person of the employer (valid personal codes) under a convention running from 2020 to
// 2030: by default one under Art. 80.
inline __tagDATECONVENTIIANGAJATOR Persoana(const char* szCnpLung = "11850212123453",
                                            const char* szCnp = "1850212123453",
                                            const char* szIdMa = "900001",
                                            const char* szTipMa = "13",
                                            const char* szDataAng = "2020-01-01") {
    __tagDATECONVENTIIANGAJATOR r;
    r.values = {szCnpLung,    szCnp, "POP",     "ION",  "700001", "2020-01-01",
                "2030-12-31", "",    szDataAng, "A",    szIdMa,   szTipMa,
                "1",          "0",   "0",       "1000", "1/2020", "2020-01-01"};
    return r;
}

struct Fixture {
    testsupport::StartedApp s;
    std::vector<Event> journal;
    std::vector<TestPage*> pages;
    std::unique_ptr<CVORTAPLDlg> dlg;

    explicit Fixture(bool withEmployer = true) {
        core::ResetDetailIds();
        if (withEmployer) {
            s.Exec("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE, TIP_CALCUL) "
                   "VALUES ('RO100', 1, '12', 'PRIMA SRL', 0)");
            testsupport::SaveConvention(s.App().m_db, "RO100", Persoana());
        }
        std::vector<CTabPage*> list;
        for (int i = 0; i < CVORTAPLDlg::TabCount; ++i) {
            pages.push_back(new TestPage(i, journal));
            list.push_back(pages.back());
        }
        dlg = std::make_unique<CVORTAPLDlg>(list);
    }

    // Every valid system constant of the month, reloaded into the constants list; 21 working
    // days, the minimum wage smb.
    void Constants(int an, int ln, double smb = 2000) {
        for (const char* cs : {"ISR", "SMB", "SMN", "PROC_ANGAJATOR", "ZILELUC"}) {
            const std::string v = std::string(cs) == "SMB"       ? std::to_string(smb)
                                  : std::string(cs) == "ZILELUC" ? std::string("21")
                                                                 : std::string("1");
            s.Exec("INSERT INTO ATN_CS (AN, LN, CS, VALOARE) VALUES (" + std::to_string(an) + ", " +
                   std::to_string(ln) + ", '" + cs + "', " + v + ")");
        }
        s.App().m_constante.Load(s.App().m_db);
    }

    month::Month& Luna() { return *dlg->Month(); }

    // The month's settlement rows as text, to compare the database before and after.
    std::string Dump() {
        std::string out;
        core::Transaction tr(s.App().m_db);
        tr.Start();
        core::Statement st(tr);
        st.Execute("SELECT AN, LN, CIF, STARE, COD_UNIC, FS, DATA_STARE FROM ATO_RAPORTARE "
                   "ORDER BY AN, LN, CIF");
        while (st.Fetch()) {
            auto t = st.GetTimestamp("DATA_STARE");
            out += "R " + std::to_string(st.GetInt("AN")) + "-" + std::to_string(st.GetInt("LN")) +
                   " " + st.GetText("CIF") + " stare " + std::to_string(st.GetInt("STARE")) +
                   " cod " + (st.IsNull("COD_UNIC") ? "-" : std::to_string(st.GetInt("COD_UNIC"))) +
                   " fs " + std::to_string(st.GetDouble("FS")) + " t " +
                   std::to_string(t.second * 1000 + t.msec) + "\n";
        }
        for (const char* table : {"ATO_RAPORTARE_PONTAJ", "ATO_RAPORTARE_STATDEPLATA",
                                  "ATO_RAPORTARE_ART80", "ATO_RAPORTARE_ART93_4"}) {
            core::Statement d(tr);
            d.Execute(std::string("SELECT * FROM ") + table + " ORDER BY ID");
            while (d.Fetch()) {
                auto t = d.GetTimestamp("ID");
                out += std::string(table) + " " + std::to_string(d.GetInt("AN")) + "-" +
                       std::to_string(d.GetInt("LN")) + " " + d.GetText("NUME") +
                       (d.Has("SEMNATURA") ? " " + d.GetText("SEMNATURA") : std::string()) +
                       " id " + std::to_string(t.minute * 60000 + t.second * 1000 + t.msec) + "\n";
            }
        }
        tr.Commit();
        return out;
    }

    long long Count(const std::string& sqlCount) {
        return testsupport::CountRows(s.App().m_db, sqlCount);
    }

    std::vector<Event> Take() {
        std::vector<Event> out;
        out.swap(journal);
        return out;
    }
};

// What the user enters into the month open: the payroll note of its person and the wage fund.
inline void Type(CVORTAPLDlg& dlg, const std::string& text, double fs = 5000) {
    month::Month& m = *dlg.Month();
    std::string strEroare;
    m.SetPayrollNote(0, text);
    m.SetWageFund(fs, strEroare);
}

// Answers the month picker with the given year and month.
inline platform::ModalHook PickMonth(const char* an, const char* luna) {
    return [an, luna](QDialog& d) {
        auto* dlg = dynamic_cast<CSelectieLunaDlg*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->show();
        dlg->YearEdit()->setText(an);
        dlg->MonthEdit()->setText(luna);
        dlg->findChild<QPushButton*>("ok")->click();
        return dlg->result();
    };
}

} // namespace lunatest
