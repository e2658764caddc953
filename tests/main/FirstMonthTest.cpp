// The first month of a new working folder: no holidays downloaded, the conventions imported,
// the constants typed (ZILELUC as the editor proposes it), the month added and marked present.
// Its hours and amounts must be those of the same month in a folder whose holidays were
// downloaded from the agency: May 2024 has three legal holidays on weekdays (1, 3 and 6 May),
// which a folder without holidays would count as 24 hours worked beyond the norm.
#include "EntryTestSupport.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/Lists.h"
#include "entry/CSDlg.h"
#include "entry/PontajDlg.h"
#include "entry/StatDePlataDlg.h"
#include "exchange/TransferFile.h"
#include "exchange/gui/ImportConventiiKrenoDlg.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "lawtables/LawTablePage.h"
#include "main/MainWindowRunner.h"
#include "platform/Clock.h"
#include "shell/Commands.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"
#include "widgets/XSimGrid.h"

#include <QDateEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

// Four schemes, persons running the whole of May 2024; one Art. 80 person starts on 13 May.
const char* const kConventii =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<exportKRENO>
  <antet data="2024-05-02" judet="12"/>
  <asigurat CIF="12345678" CNP="1850212123410" CNP_CORECT="1850212123410" NUME="POPESCU" PRENUME="ION" ID_PERS="700001" STARE_PERS="0" DATA_ANG="2024-01-15" CATEGORIE_PERS="A" ID_MA="900001" TIP_MA="13" DATA_START="2024-01-15" DATA_SFARSIT="2025-01-14" DOC_NR="1/2024" DOC_DATA="2024-01-10" STARE_MA="1" TIPCM="0" BAZA_CALCUL_L116="0"/>
  <asigurat CIF="12345678" CNP="2990101000011" CNP_CORECT="2990101000011" NUME="IONESCU" PRENUME="MARIA" ID_PERS="700002" STARE_PERS="0" DATA_ANG="2024-05-13" CATEGORIE_PERS="B" ID_MA="900002" TIP_MA="13" DATA_START="2024-05-13" DATA_SFARSIT="2025-05-12" DOC_NR="2/2024" DOC_DATA="2024-05-08" STARE_MA="1" TIPCM="0" BAZA_CALCUL_L116="0"/>
  <asigurat CIF="12345678" CNP="1700303000022" CNP_CORECT="1700303000022" NUME="GEORGESCU" PRENUME="DAN" ID_PERS="700003" STARE_PERS="0" DATA_ANG="2023-09-01" CATEGORIE_PERS="A" ID_MA="900003" TIP_MA="14" DATA_START="2023-09-01" DATA_SFARSIT="2024-08-31" DOC_NR="3/2023" DOC_DATA="2023-08-25" STARE_MA="1" TIPCM="0" BAZA_CALCUL_L116="0"/>
  <asigurat CIF="12345678" CNP="5040404000033" CNP_CORECT="5040404000033" NUME="STAN" PRENUME="ANA" ID_PERS="700004" STARE_PERS="0" DATA_ANG="2024-05-01" CATEGORIE_PERS="A" ID_MA="900004" TIP_MA="22" DATA_START="2024-05-01" DATA_SFARSIT="2025-04-30" DOC_NR="4/2024" DOC_DATA="2024-04-20" STARE_MA="1" TIPCM="0" BAZA_CALCUL_L116="3000"/>
  <asigurat CIF="12345678" CNP="6050505000044" CNP_CORECT="6050505000044" NUME="RADU" PRENUME="ELENA" ID_PERS="700005" STARE_PERS="0" DATA_ANG="2024-01-08" CATEGORIE_PERS="ELEV" ID_MA="900005" TIP_MA="23" DATA_START="2024-01-08" DATA_SFARSIT="2024-07-07" DOC_NR="5/2024" DOC_DATA="2024-01-05" STARE_MA="1" TIPCM="0" BAZA_CALCUL_L116="0"/>
</exportKRENO>
)";

// The agency's list for 2024, as its download stores it.
const std::pair<const char*, const char*> kDescarcate2024[] = {
    {"2024-01-01", "Anul Nou"},       {"2024-01-02", "Anul Nou"},
    {"2024-01-06", "Boboteaza"},      {"2024-01-07", "Sfantul Ioan"},
    {"2024-01-24", "Unirea"},         {"2024-05-01", "Ziua Muncii"},
    {"2024-05-03", "Vinerea Mare"},   {"2024-05-05", "Pastele"},
    {"2024-05-06", "Pastele"},        {"2024-06-01", "Ziua Copilului"},
    {"2024-06-23", "Rusaliile"},      {"2024-06-24", "Rusaliile"},
    {"2024-08-15", "Sfanta Maria"},   {"2024-11-30", "Sfantul Andrei"},
    {"2024-12-01", "Ziua Nationala"}, {"2024-12-25", "Craciunul"},
    {"2024-12-26", "Craciunul"}};

// What a month shows: per person (by name) the timesheet's maximum, hours and NOL, and the
// amount of the law table the person is in.
using Figuri = std::map<std::string, std::string>;

Figuri LunaMai2024(bool bDescarcate) {
    platform::ScopedFixedNow clock(platform::MakeDateTime(2024, 6, 5, 10));
    testsupport::WorkFolder folder(bDescarcate); // empty: the program creates its database
    if (bDescarcate) {
        core::Database db;
        db.Connect(folder.File("VORTAPL.DAT").string(), core::kDbUser, core::kDbPassword);
        _NZileNelucratoare lista;
        for (auto [data, nume] : kDescarcate2024)
            EXPECT_TRUE(lista.Add(db, std::string(data, 4), std::string(data + 5, 2),
                                  std::string(data + 8, 2), nume));
    }
    platform::ScopedMessageRecorder boxes;
    CVORTAPLApp app;
    EXPECT_TRUE(app.Startup()) << boxes.lastText();
    // The downloaded list is kept whole; without one, the year's holidays are computed.
    EXPECT_EQ(testsupport::CountRows(app.m_db, "SELECT COUNT(*) AS NR FROM ATN_SARBATORI_LEGALE "
                                               "WHERE SARBATOARE = 'Pastele'"),
              bDescarcate ? 2 : 0);
    EXPECT_TRUE(app.m_pSarbatori->IsSarbatoare(2024, 5, 3));
    app.m_db.ExecuteImmediate("INSERT INTO ATN_AGENTI (CIF, CURENT, COD_JUDET, DENUMIRE, "
                              "TIP_CALCUL) VALUES ('12345678', 1, '12', 'FIRMA SRL', 0)");
    auto w = CreateMainWindow();
    w->show();

    // The conventions file, imported.
    const std::string xml = folder.File("conventii.xml").string();
    std::ofstream(xml) << kConventii;
    std::string crypt, err;
    EXPECT_TRUE(EncryptTransferFile(xml, crypt, err)) << err;
    {
        platform::ScopedFileAnswer file(crypt);
        CImportConventiiKrenoDlg dlg(ContextAplicatie(), w.get());
        dlg.SelectButton()->click();
        dlg.LoadButton()->click();
        dlg.SaveButton()->click();
    }
    EXPECT_EQ(boxes.lastText(), "Import efectuat cu succes!");

    // The constants of May, ZILELUC left as the editor proposes it.
    {
        CCSDlg dlg(app.m_db, app.m_constante, *app.m_pSarbatori, w.get());
        dlg.show();
        dlg.Luna()->setDate(QDate(2024, 5, 1));
        CXSimGrid& g = *dlg.Grid();
        const std::map<std::string, QString> values = {
            {"ISR", "500"}, {"SMB", "3300"}, {"SMN", "4000"}, {"PROC_ANGAJATOR", "0.50"}};
        for (int r = 1; r <= g.GetRowCount(); ++r) {
            auto it = values.find(GetCellText(g, r, CCSDlg::ColCS));
            if (it != values.end())
                entrytest::TypeIntoCell(g, r, CCSDlg::ColValoare, it->second);
        }
        EXPECT_EQ(GetCellText(g, entrytest::RowOf(g, "ZILELUC"), CCSDlg::ColValoare), "20");
        dlg.findChild<QPushButton*>("ok")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << boxes.lastText();
    }

    boxes.clear();
    w->RunCommand(cmd::AdaugareLuna);
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    EXPECT_TRUE(w->LunaDeschisa());

    auto* pontaj = dynamic_cast<CPontajDlg*>(w->Page(CVORTAPLDlg::TabPontaj));
    pontaj->OnAplicaNorma8();
    pontaj->OnMarcheazaPrezent();
    CXSimGrid& pg = *pontaj->Grid();
    const int D = 31;
    Figuri f;
    for (int r = 2; r <= pg.GetRowCount(); ++r) {
        const std::string nume = GetCellText(pg, r, 3);
        // 1 May is a holiday: "X", never a working day left empty or absent.
        f[nume + " 1 mai"] = GetCellText(pg, r, 4);
        f[nume + " MAX"] = GetCellText(pg, r, D + 4);
        f[nume + " ore"] = GetCellText(pg, r, D + 6);
        f[nume + " NOL"] = GetCellText(pg, r, D + 9);
    }
    auto* stat = dynamic_cast<CStatDePlataDlg*>(w->Page(CVORTAPLDlg::TabStatPlata));
    CXSimGrid& sg = *stat->Grid();
    for (int r = 1; r <= sg.GetRowCount(); ++r) {
        entrytest::TypeIntoCell(sg, r, 6, "4000");
        sg.SetCurrentCell(r, 9); // leaving the cell recomputes the row
    }
    for (int tab : {CVORTAPLDlg::TabArt80, CVORTAPLDlg::TabArt85, CVORTAPLDlg::TabL116,
                    CVORTAPLDlg::TabL72, CVORTAPLDlg::TabArt93_4}) {
        auto* t = dynamic_cast<CLawTablePage*>(w->Page(tab));
        for (int r = 1; r <= t->PersonCount(); ++r)
            f[GetCellText(*t->Grid(), r, 3) + " suma"] =
                GetCellText(*t->Grid(), r, t->Def().Col(lawtable::Rol::Suma));
    }
    boxes.queue(platform::Answer::Yes);
    w->RunCommand(cmd::Renuntare);
    return f;
}

} // namespace

TEST(FirstMonth, AMonthWithoutDownloadedHolidaysIsSettledAsWithThem) {
    const Figuri calculate = LunaMai2024(false);
    const Figuri descarcate = LunaMai2024(true);
    EXPECT_EQ(calculate, descarcate);
    // 20 working days of 8 hours: a full month is its norm, not 184 hours.
    EXPECT_EQ(calculate.at("POPESCU ION 1 mai"), "X");
    for (const char* nume : {"POPESCU ION", "GEORGESCU DAN", "STAN ANA", "RADU ELENA"})
        EXPECT_EQ(calculate.at(std::string(nume) + " NOL"), "160") << nume;
    for (const char* nume : {"POPESCU ION", "GEORGESCU DAN", "STAN ANA", "RADU ELENA"})
        EXPECT_EQ(calculate.at(std::string(nume) + " ore"), "160") << nume;
    // From 13 May: 15 working days.
    EXPECT_EQ(calculate.at("IONESCU MARIA MAX"), "120");
    // ISR 500 for the full month, 1.2 x 500 x 120 / 160 for the one from 13 May; half the ISR
    // for the pupil; min(0.75 x SMN 4000, 3000) for the young person.
    EXPECT_EQ(calculate.at("POPESCU ION suma"), "500");
    EXPECT_EQ(calculate.at("IONESCU MARIA suma"), "450");
    EXPECT_EQ(calculate.at("GEORGESCU DAN suma"), "500");
    EXPECT_EQ(calculate.at("RADU ELENA suma"), "250");
    EXPECT_EQ(calculate.at("STAN ANA suma"), "3000");
}
