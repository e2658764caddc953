// Desks of an office as separate programs on one server database: a month held by one is
// refused to the others until its holder ends, even when killed; saves of different months
// land side by side; a save of a month that changed since it was opened is refused.
#include "WorkFolder.h"
#include "core/Database.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

namespace {

class Desk {
public:
    explicit Desk(const QStringList& args) {
        m_p.setProgram(VORTAPL_OFFICE_CLIENT);
        m_p.setArguments(args);
        m_p.start();
        m_p.waitForStarted();
    }
    ~Desk() {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished();
        }
    }
    std::string Line() {
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(30000))
                return "(nothing: " + QString(m_p.readAllStandardError()).toStdString() + ")";
        return m_p.readLine().trimmed().toStdString();
    }
    void Send(const char* line) {
        m_p.write(QByteArray(line) + "\n");
        m_p.waitForBytesWritten();
    }
    void End() {
        m_p.closeWriteChannel();
        EXPECT_TRUE(m_p.waitForFinished(30000));
    }
    void KillHard() {
        ::kill(static_cast<pid_t>(m_p.processId()), SIGKILL);
        m_p.waitForFinished(30000);
    }

private:
    QProcess m_p;
};

QStringList lock(const char* who) {
    return {"lock", "RO100", "2024", "5", who};
}

bool skip() {
    return !testsupport::TheTestServer();
}

} // namespace

TEST(OfficeServer, AMonthHeldByAProgramIsFreedWhenItEndsOrIsKilled) {
    if (skip())
        GTEST_SKIP() << "an embedded database is opened by one program at a time";
    testsupport::WorkFolder f;
    Desk ana(lock("ANA"));
    ASSERT_EQ(ana.Line(), "HELD");
    {
        Desk ion(lock("ION"));
        const std::string refused = ion.Line();
        EXPECT_EQ(refused.find("REFUSED Luna 05.2024 a angajatorului cu CIF-ul RO100 este "
                               "deschisa pentru modificare de ANA"),
                  0u)
            << refused;
    }
    ana.End();
    Desk ion(lock("ION"));
    ASSERT_EQ(ion.Line(), "HELD");
    ion.KillHard();
    // The server rolls back what the killed program left open as soon as its connection
    // drops; a desk that asks right after may still find it held.
    std::string answer;
    for (int attempt = 0; attempt < 50 && answer != "HELD"; ++attempt) {
        Desk maria(lock("MARIA"));
        answer = maria.Line();
        if (answer != "HELD")
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(answer, "HELD");
}

TEST(OfficeServer, SavesOfDifferentMonthsLandTogetherAndAStaleOneIsRefused) {
    if (skip())
        GTEST_SKIP() << "an embedded database is opened by one program at a time";
    testsupport::WorkFolder f;
    {
        Desk may({"save", "RO100", "2024", "5", "500"});
        Desk june({"save", "RO100", "2024", "6", "500"});
        ASSERT_EQ(may.Line(), "OPENED");
        ASSERT_EQ(june.Line(), "OPENED");
        may.Send("go");
        june.Send("go");
        EXPECT_EQ(may.Line(), "SAVED");
        EXPECT_EQ(june.Line(), "SAVED");
    }
    {
        Desk first({"save", "RO100", "2024", "7", "3"});
        Desk second({"save", "RO100", "2024", "7", "4"});
        ASSERT_EQ(first.Line(), "OPENED");
        ASSERT_EQ(second.Line(), "OPENED");
        second.Send("go");
        EXPECT_EQ(second.Line(), "SAVED");
        first.Send("go");
        const std::string refused = first.Line();
        EXPECT_EQ(refused.find("REFUSED Decontul lunii 07.2024 a fost adaugat intre timp si "
                               "salvat de CLIENT"),
                  0u)
            << refused;
    }
    core::Database db;
    f.Connect(db);
    for (auto [ln, rows] : {std::pair{5, 500}, std::pair{6, 500}, std::pair{7, 4}})
        for (const char* table :
             {"ATO_RAPORTARE_PONTAJ", "ATO_RAPORTARE_STATDEPLATA", "ATO_RAPORTARE_ART80"})
            EXPECT_EQ(testsupport::CountRows(db, std::string("SELECT COUNT(*) AS NR FROM ") +
                                                     table + " WHERE LN = " + std::to_string(ln)),
                      rows)
                << table << " " << ln;
}
