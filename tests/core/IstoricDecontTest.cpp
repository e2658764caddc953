// Who saved, finalized and reopened a settlement, and a save refused when the month changed
// after it was opened.
#include "core/IstoricDecont.h"
#include "LunaDeTest.h"
#include "WorkFolder.h"
#include "core/Database.h"

#include <gtest/gtest.h>

using core::ActiuneDecont;
using core::IstoricDecont;
using testsupport::SalveazaLuna;

namespace {
// History of month ln of 2024 for employer RO100; ln defaults to 5, the month most steps use.
IstoricDecont citeste(core::Database& db, int ln = 5) {
    return core::CitesteIstoricDecont(db, "RO100", 2024, ln);
}

// Counts a month's rows in one of its detail tables, to see whether a save wrote its rows or a
// refused one left them untouched.
long long detailRows(core::Database& db, int ln) {
    return testsupport::CountRows(
        db, "SELECT COUNT(*) AS NR FROM ATO_RAPORTARE_PONTAJ WHERE CIF = 'RO100' AND AN = 2024 "
            "AND LN = " +
                std::to_string(ln));
}
} // namespace

TEST(IstoricDecont, EachActionIsCountedAndNamed) {
    testsupport::WorkFolder f;
    core::Database db;
    f.Connect(db);
    EXPECT_FALSE(citeste(db).bExista);

    // A first save, made with the empty history read before it; the 3 is the number of rows it
    // writes, as the stale-save test shows through detailRows.
    SalveazaLuna(db, "RO100", 2024, 5, 3, citeste(db), ActiuneDecont::Salvare, "ANA");
    IstoricDecont ist = citeste(db);
    EXPECT_TRUE(ist.bExista);
    EXPECT_EQ(ist.iVersiune, 1);
    EXPECT_EQ(ist.strSalvatDe, "ANA");
    ASSERT_TRUE(ist.salvatLa);
    EXPECT_FALSE(ist.finalizatLa);
    // With no finalization or reopening yet, the text is only the save part.
    EXPECT_EQ(core::TextIstoric(ist).find("Salvat de ANA la "), 0u) << core::TextIstoric(ist);

    // Passing the history just read marks the save as made on the current version, so it is
    // accepted and the version goes from 1 to 2.
    SalveazaLuna(db, "RO100", 2024, 5, 3, ist, ActiuneDecont::Finalizare, "ION");
    ist = citeste(db);
    EXPECT_EQ(ist.iVersiune, 2);
    EXPECT_EQ(ist.iStare, 1);
    EXPECT_EQ(ist.strSalvatDe, "ION"); // a finalization is the month's last save
    EXPECT_EQ(ist.strFinalizatDe, "ION");

    // Reopening changes the row in place, in the transaction of the reopening.
    {
        core::Transaction tr(db);
        tr.Start();
        // The history is read inside the reopening's own transaction, before STARE changes, and
        // handed to ConsemneazaActiune as the state being changed.
        const IstoricDecont anterior = core::CitesteIstoricDecont(tr, "RO100", 2024, 5);
        core::Statement st(tr);
        st.Execute("UPDATE ATO_RAPORTARE SET STARE = 0 WHERE AN = 2024 AND LN = 5 AND CIF = "
                   "'RO100'");
        core::ConsemneazaActiune(tr, "RO100", 2024, 5, ActiuneDecont::Redeschidere, "MARIA",
                                 anterior);
        tr.Commit();
    }
    ist = citeste(db);
    EXPECT_EQ(ist.iVersiune, 3);
    EXPECT_EQ(ist.strRedeschisDe, "MARIA");
    EXPECT_EQ(ist.strFinalizatDe, "ION"); // kept: who finalized it before
    const std::string text = core::TextIstoric(ist);
    for (const char* part :
         {"Salvat de ION la ", "; finalizat de ION la ", "; redeschis de MARIA la "})
        EXPECT_NE(text.find(part), std::string::npos) << text;

    // A save keeps what it does not replace.
    SalveazaLuna(db, "RO100", 2024, 5, 3, ist, ActiuneDecont::Salvare, "ANA");
    ist = citeste(db);
    EXPECT_EQ(ist.iVersiune, 4);
    EXPECT_EQ(ist.strSalvatDe, "ANA");
    EXPECT_EQ(ist.strFinalizatDe, "ION");
    EXPECT_EQ(ist.strRedeschisDe, "MARIA");

    // Each action also goes to the log, numbered by the version it produced.
    const std::string log = f.ReadFile("vortapl.log");
    for (const char* line :
         {"Decontul lunii 05.2024, CIF RO100: salvat de ANA (modificarea 1)",
          "Decontul lunii 05.2024, CIF RO100: finalizat de ION (modificarea 2)",
          "Decontul lunii 05.2024, CIF RO100: redeschis de MARIA (modificarea 3)"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST(IstoricDecont, AStaleSaveIsRefusedAndChangesNothing) {
    testsupport::WorkFolder f;
    core::Database ana, ion;
    f.Connect(ana);
    f.Connect(ion);
    // ANA's first save gives version 1 with 2 rows.
    SalveazaLuna(ana, "RO100", 2024, 5, 2, citeste(ana), ActiuneDecont::Salvare, "ANA");

    // Both open the month; ION saves first; ANA's save would overwrite his work unseen.
    const IstoricDecont deschisAna = citeste(ana), deschisIon = citeste(ion);
    // ION saves on version 1 and makes it 2 with 4 rows; ANA's copy still says 1, so her save is
    // stale.
    SalveazaLuna(ion, "RO100", 2024, 5, 4, deschisIon, ActiuneDecont::Salvare, "ION");
    try {
        SalveazaLuna(ana, "RO100", 2024, 5, 7, deschisAna, ActiuneDecont::Finalizare, "ANA");
        FAIL() << "a stale save was stored";
    } catch (const core::DecontModificat& e) {
        EXPECT_EQ(std::string(e.what()).find("Decontul lunii 05.2024 a fost salvat de ION la "), 0u)
            << e.what();
    }
    // Nothing of the refused finalization stays: version 2, ION still the last saver, state 0 and
    // 4 rows rather than 7.
    const IstoricDecont acum = citeste(ana);
    EXPECT_EQ(acum.iVersiune, 2);
    EXPECT_EQ(acum.strSalvatDe, "ION");
    EXPECT_EQ(acum.iStare, 0);
    EXPECT_EQ(detailRows(ana, 5), 4);

    // A month both added while it did not exist: the second to save is refused.
    const IstoricDecont nou = citeste(ana, 6);
    SalveazaLuna(ion, "RO100", 2024, 6, 1, nou, ActiuneDecont::Salvare, "ION");
    try {
        SalveazaLuna(ana, "RO100", 2024, 6, 2, nou, ActiuneDecont::Salvare, "ANA");
        FAIL() << "a second new month overwrote the first";
    } catch (const core::DecontModificat& e) {
        EXPECT_NE(std::string(e.what()).find("a fost adaugat intre timp si salvat de ION"),
                  std::string::npos)
            << e.what();
    }
    // Only the first new month's single row is left.
    EXPECT_EQ(detailRows(ana, 6), 1);
}

TEST(IstoricDecont, ARowFromBeforeTheCountSavesAsVersionZero) {
    testsupport::WorkFolder f;
    core::Database db;
    f.Connect(db);
    // A row with MODIFICARI NULL exists but carries no count.
    db.ExecuteImmediate("INSERT INTO ATO_RAPORTARE (AN, LN, CIF, MODIFICARI) VALUES (2024, 5, "
                        "'RO100', NULL)");
    const IstoricDecont vechi = citeste(db);
    EXPECT_TRUE(vechi.bExista);
    EXPECT_EQ(vechi.iVersiune, 0);
    // Without a recorded saver there is nothing to tell.
    EXPECT_EQ(core::TextIstoric(vechi), "");
    // A save from version 0 counts as the first modification.
    SalveazaLuna(db, "RO100", 2024, 5, 1, vechi);
    EXPECT_EQ(citeste(db).iVersiune, 1);
}
