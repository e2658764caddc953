// One month of one employer edited by one accountant at a time: the lock and who holds it,
// between two connections of this process (two processes: OfficeServerTest).
#include "core/MonthLock.h"
#include "WorkFolder.h"
#include "core/Database.h"
#include "core/Utilizator.h"

#include <gtest/gtest.h>

using core::MonthLock;

TEST(MonthLock, ASecondAccountantIsToldWhoHoldsTheMonthUntilItIsFreed) {
    testsupport::WorkFolder f;
    core::Database ana, ion;
    f.Connect(ana);
    f.Connect(ion);

    MonthLock held = MonthLock::Acquire(ana, "RO100", 2024, 5, "ANA");
    ASSERT_TRUE(held.Held()) << held.Mesaj();
    MonthLock refused = MonthLock::Acquire(ion, "RO100", 2024, 5, "ION");
    EXPECT_FALSE(refused.Held());
    ASSERT_TRUE(refused.Refused()) << refused.Mesaj();
    EXPECT_EQ(refused.Titular().strUtilizator, "ANA");
    EXPECT_EQ(refused.Titular().strStatie, core::NumeStatie());
    EXPECT_GE(refused.Titular().deLa.year, 2024);
    EXPECT_EQ(refused.Mesaj().find("Luna 05.2024 a angajatorului cu CIF-ul RO100 este deschisa "
                                   "pentru modificare de ANA pe calculatorul " +
                                   core::NumeStatie() + " din "),
              0u)
        << refused.Mesaj();
    EXPECT_NE(refused.Mesaj().find("doar vizualizata"), std::string::npos);

    // Other months and other employers stay free, and the same month on the same connection
    // is refused too (a second window of one program).
    for (auto [cif, an, ln] :
         {std::tuple{"RO100", 2024, 6}, std::tuple{"RO100", 2023, 5}, std::tuple{"RO200", 2024, 5}})
        EXPECT_TRUE(MonthLock::Acquire(ion, cif, an, ln, "ION").Held()) << cif << an << ln;
    EXPECT_TRUE(MonthLock::Acquire(ana, "RO100", 2024, 5, "ANA").Refused());

    // Released: the next one takes it, and is the one named from then on.
    held.Release();
    EXPECT_FALSE(held.Held());
    MonthLock taken = MonthLock::Acquire(ion, "RO100", 2024, 5, "ION");
    ASSERT_TRUE(taken.Held()) << taken.Mesaj();
    EXPECT_EQ(MonthLock::Acquire(ana, "RO100", 2024, 5, "ANA").Titular().strUtilizator, "ION");

    // Moved, it stays held; its connection closed, it is gone.
    MonthLock moved = std::move(taken);
    EXPECT_TRUE(moved.Held());
    EXPECT_FALSE(taken.Held());
    ion.Disconnect();
    EXPECT_FALSE(moved.Held());
    moved.Release(); // harmless once the connection has gone
    EXPECT_TRUE(MonthLock::Acquire(ana, "RO100", 2024, 5, "ANA").Held());
}

TEST(MonthLock, ADatabaseWithoutTheLockTablesIsAnErrorNotARefusal) {
    testsupport::WorkFolder f(false);
    core::Database db;
    core::CreateDatabaseFile(f.File("GOL.DAT").string(), core::kDbUser, core::kDbPassword);
    db.Connect(f.File("GOL.DAT").string(), core::kDbUser, core::kDbPassword);
    MonthLock lock = MonthLock::Acquire(db, "RO1", 2024, 1, "ANA");
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.Refused());
    EXPECT_NE(lock.Error().find("ATO_BLOCARE_LUNA"), std::string::npos) << lock.Error();
    EXPECT_EQ(lock.Mesaj().find("Luna 01.2024 a angajatorului cu CIF-ul RO1 nu a putut fi "
                                "rezervata"),
              0u)
        << lock.Mesaj();
}
