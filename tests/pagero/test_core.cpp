// The print library's core, without widgets: every file written through SafeFile is private,
// whole or left as it was, and a full disk is named; what a killed save left is removed at the
// next start, and nothing else; a composed printout becomes a PDF without a printer.
#include "FullDisk.h"
#include "pagero/core/Directives.h"
#include "pagero/core/PdfExport.h"
#include "pagero/core/SafeFile.h"
#include "pagero/core/StaleFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Dates a file a minute back, as a file left by an earlier run.
void age(const QString& path) {
    const time_t then = time(nullptr) - 60;
    const struct utimbuf times = {then, then};
    ::utime(QFile::encodeName(path).constData(), &times);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(data), data.size());
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

class Core : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Every file of the folder, the hidden ones too.
    QStringList files(const QString& folder = QString()) const {
        return QDir(folder.isEmpty() ? m_dir.path() : folder)
            .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString temporaryOf(const QString& name) const {
        for (const QString& f : files())
            if (f.startsWith(QLatin1Char('.') + name + QLatin1Char('.')))
                return path(f);
        return QString();
    }

    QTemporaryDir m_dir;
};

TEST_F(Core, NewFilesArePrivateFromTheStartAndReplacedOnesKeepTheirMode) {
    const mode_t mask = ::umask(022); // the usual mask would make a plain new file 0644
    struct Case {
        const char* name;
        int existing; // mode of the file replaced, -1: none
        mode_t expected;
    } cases[] = {
        {"anexa80_03.pdf", -1, 0600}, {"decont.crypt", 0644, 0644}, {"grup.txt", 0640, 0640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = path(QString::fromLatin1(c.name));
        if (c.existing >= 0) {
            writeFile(target, "vechi");
            ::chmod(QFile::encodeName(target).constData(), mode_t(c.existing));
        }
        pagero::SafeFile file(target);
        ASSERT_TRUE(file.open()) << file.errorString().toStdString();
        ASSERT_EQ(file.write("nou"), 3);
        // While it is written: a hidden temporary file beside it that only its owner reads.
        const QString temporary = temporaryOf(QString::fromLatin1(c.name));
        ASSERT_FALSE(temporary.isEmpty()) << files().join(" ").toStdString();
        EXPECT_TRUE(temporary.endsWith(QStringLiteral(".tmp")));
        EXPECT_EQ(modeOf(temporary), 0600u);
        EXPECT_EQ(readFile(target), c.existing >= 0 ? QByteArray("vechi") : QByteArray());
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
        EXPECT_EQ(readFile(target), "nou");
        EXPECT_EQ(modeOf(target), c.expected);
        EXPECT_TRUE(temporaryOf(QString::fromLatin1(c.name)).isEmpty());
    }
    ::umask(mask);
}

TEST_F(Core, AFullDiskIsNamedAndTheOldFileStays) {
    const QString folder = path(QStringLiteral("plin"));
    FullDisk disk(folder);
    const QString target = folder + QStringLiteral("/decont.crypt");
    writeFile(target, "transferul de luna trecuta");
    disk.fill();
    const QString expected = QStringLiteral("Fisierul %1 nu poate fi scris: %2")
                                 .arg(target, QLatin1String(disk.reason()));
    // Written in pieces, as a download arrives.
    pagero::SafeFile file(target);
    const bool saved = disk.save([&] {
        if (!file.open())
            return false;
        for (int i = 0; i < 64; ++i)
            if (file.write(QByteArray(1024, 'x')) != 1024)
                break;
        return file.commit();
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(file.errorString(), expected);
    EXPECT_EQ(file.reason(), QLatin1String(disk.reason()));
    // Written whole.
    QString error;
    EXPECT_FALSE(disk.save(
        [&] { return pagero::writeWholeFile(target, QByteArray(64 * 1024, 'y'), &error); }));
    EXPECT_EQ(error, expected);
    EXPECT_EQ(readFile(target), "transferul de luna trecuta");
    QFile::remove(folder + QStringLiteral("/filler"));
    EXPECT_EQ(files(folder), QStringList{QStringLiteral("decont.crypt")});
}

TEST(StaleFiles, OnlyTheNamesOfTemporaryFilesCount) {
    struct Case {
        const char* name;
        bool stale;
    } cases[] = {
        {".anexa80_03.pdf.Ab12Cd.tmp", true},                  // a save cut short
        {".VORTAPL_2024_05.crypt.0123456789abcdef.tmp", true}, // an earlier transfer file's
        {".anexa80_03.pdf.Ab12Cd", true},                      // an earlier document save's
        {".DOC.TXT.zz99ZZ", true},
        {"ipdAb12Cd.tmp", true}, // working files of a print document
        {"dpdQw34Er.tmp", true},
        {".bashrc.backup", false}, // the user's own files
        {".notes.txt.backup", false},
        {"raport.pdf.Ab12Cd", false},
        {"VORTAPL.DAT", false},
        {"decont.crypt", false},
        {".decont.crypt", false},
        {"ipd.tmp", false},
        {"ipdAb12Cd.pdf", false},
        {".x.tmp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pagero::IsStaleFileName(QString::fromLatin1(c.name)), c.stale) << c.name;
}

TEST_F(Core, WhatAKilledSaveLeftIsRemovedAtTheNextStartAndNothingElse) {
    // A save killed half-way: its temporary file stays, private.
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        pagero::SafeFile file(path(QStringLiteral("anexa80_03.pdf")));
        if (file.open() && file.write("%PDF-1.4 nume si coduri numerice personale") > 0)
            ::raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QString killed = temporaryOf(QStringLiteral("anexa80_03.pdf"));
    ASSERT_FALSE(killed.isEmpty()) << files().join(" ").toStdString();
    EXPECT_EQ(modeOf(killed), 0600u);

    // A save still running, a print document still open, a save just begun and the user's own
    // files are left alone, however old.
    pagero::SafeFile running(path(QStringLiteral("decont.crypt")));
    ASSERT_TRUE(running.open());
    const QString runningTemporary = temporaryOf(QStringLiteral("decont.crypt"));
    pagero::Document doc;
    ASSERT_EQ(doc.Init(m_dir.path(), 100, 14, 80), 1);
    EXPECT_TRUE(pagero::IsStaleFileName(QFileInfo(doc.GetIPDFileName()).fileName()));
    EXPECT_TRUE(pagero::IsStaleFileName(QFileInfo(doc.GetDPDFileName()).fileName()));
    const QString justBegun = path(QStringLiteral(".anexa85_03.pdf.Xy12Zw.tmp"));
    writeFile(justBegun, "inceput");
    for (const char* own : {".bashrc.backup", "VORTAPL.DAT", "raport.pdf.Ab12Cd"})
        writeFile(path(QString::fromLatin1(own)), "al utilizatorului");
    for (const QString& f : files())
        if (path(f) != justBegun)
            age(path(f));

    EXPECT_EQ(pagero::RemoveStaleFiles({m_dir.path()}), QStringList{killed});
    EXPECT_TRUE(running.write("x") == 1 && running.commit());
    doc.Uninit();
    age(justBegun); // a later start: the save that began is long dead
    EXPECT_EQ(pagero::RemoveStaleFiles({m_dir.path(), path(QStringLiteral("nu-exista"))}),
              QStringList{justBegun});
    EXPECT_EQ(files(),
              (QStringList{".bashrc.backup", "VORTAPL.DAT", "decont.crypt", "raport.pdf.Ab12Cd"}));
}

TEST_F(Core, AComposedPrintoutBecomesAPdfWithoutAPrinter) {
    pagero::Composition c;
    c.charsPerLine = 80;
    c.marginsMm = QMargins(5, 5, 5, 5);
    c.lines.push_back(
        {QStringLiteral("RAPORT DE PROBA @@R:Pagina %d"), pagero::Document::KindHeader});
    c.lines.push_back({QStringLiteral("@@C:subsol"), pagero::Document::KindFooter});
    for (int i = 1; i <= 200; ++i)
        c.lines.push_back({QStringLiteral("rand %1 | Ştefan Ţăran").arg(i)});
    c.lines.push_back({QStringLiteral("antet tarziu"), pagero::Document::KindHeader}); // refused
    pagero::Document laidOut;
    ASSERT_EQ(laidOut.Init(path(QStringLiteral("lucru")), c.fontSize, c.flags, c.charsPerLine), 1);
    ASSERT_TRUE(pagero::Compose(laidOut, c));
    ASSERT_GE(laidOut.GetPageCount(), 3);

    QString error;
    ASSERT_TRUE(pagero::WritePdf(c, path(QStringLiteral("raport.pdf")), &error))
        << error.toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {path(QStringLiteral("raport.pdf"))});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1\n").arg(laidOut.GetPageCount())))
        << info.toStdString();
    const QString text =
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), path(QStringLiteral("raport.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina 3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("rand 200 | Ştefan Ţăran"))) << text.toStdString();
    EXPECT_EQ(modeOf(path(QStringLiteral("raport.pdf"))), 0600u);

    // A PDF that cannot be written says where and why, and leaves nothing.
    EXPECT_FALSE(pagero::WritePdf(c, path(QStringLiteral("lipsa/raport.pdf")), &error,
                                  path(QStringLiteral("lucru"))));
    EXPECT_EQ(error, QStringLiteral("Fisierul %1 nu poate fi scris: dosarul nu exista")
                         .arg(path(QStringLiteral("lipsa/raport.pdf"))));
    laidOut.Uninit();
    EXPECT_EQ(files(path(QStringLiteral("lucru"))), QStringList());
}

} // namespace

namespace {

TEST(DrawingRuns, TextRunsAtTheirColumnsAndHyphenRowsAsRules) {
    using pagero::LineRun;
    struct Case {
        const char* line;
        std::vector<LineRun> runs;
    } cases[] = {
        {"", {}},
        {"      ", {}},
        {"Nume si prenume", {{0, 15, false}}},                 // single blanks stay inside
        {"  a   b", {{2, 5, false}}},                          // gaps under 8 blanks too
        {"a        b", {{0, 1, false}, {9, 1, false}}},        // 8 blanks split
        {"a   ", {{0, 1, false}}},                             // trailing blanks dropped
        {"2024-01-01 - x", {{0, 14, false}}},                  // short hyphen runs are text
        {" --------", {{1, 8, true}}},                         // 8 hyphens make a rule
        {"-------", {{0, 7, false}}},                          // 7 do not
        {"|--------|", {{0, 1, false}, {1, 8, true}, {9, 1, false}}},
        {"ab----------cd", {{0, 2, false}, {2, 10, true}, {12, 2, false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pagero::DrawingRuns(QString::fromUtf8(c.line)), c.runs) << c.line;
}

} // namespace
