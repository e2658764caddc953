// The help command hands the shipped document to the desktop.
#include "WorkFolder.h"
#include "shell/Commands.h"
#include "shell/VORTAPLDlg.h"
#include "main/MainWindowRunner.h"
#include "gui/Desktop.h"
#include "gui/MessageBox.h"

#include <QCoreApplication>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Reads the whole file in binary mode, so the comparison with the source document is byte for
// byte, with no newline translation.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(Help, TheHelpCommandOpensTheShippedDocument) {
    testsupport::StartedApp s;
    auto w = CreateMainWindow();
    std::vector<std::string> opened;
    // The hook stands in for the desktop: it records each URL and reports success, so nothing is
    // launched. It is cleared again before the first assertion, so a failing ASSERT cannot leave
    // it set for later tests.
    platform::SetOpenUrlHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    platform::ScopedMessageRecorder boxes;
    w->RunCommand(cmd::Ajutor);
    platform::SetOpenUrlHook({});
    EXPECT_TRUE(boxes.messages().empty()) << boxes.lastText();
    // The command must hand over exactly one URL, and it must name a local file placed next to the
    // executable.
    ASSERT_EQ(opened.size(), 1u);
    const QUrl url(QString::fromStdString(opened[0]));
    ASSERT_TRUE(url.isLocalFile()) << opened[0];
    const std::filesystem::path file = url.toLocalFile().toStdString();
    EXPECT_EQ(file.parent_path(),
              std::filesystem::canonical(QCoreApplication::applicationDirPath().toStdString()));
    // The very document of the sources, in Romanian.
    const std::string text = Read(file);
    EXPECT_EQ(text, Read(std::filesystem::path(VORTAPL_SOURCE_DIR) / "doc" / "VORTAPL.html"));
    EXPECT_NE(text.find("<html lang=\"ro\">"), std::string::npos);
}

TEST(Help, AMissingDocumentIsReportedNotOpened) {
    testsupport::StartedApp s;
    const std::filesystem::path doc =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
        "VORTAPL.html";
    // The document is moved aside so the command finds it missing. It is renamed back before any
    // assertion, so a failure here cannot leave later tests without it.
    const std::filesystem::path aside = doc.string() + ".aside";
    std::filesystem::rename(doc, aside);
    auto w = CreateMainWindow();
    bool opened = false;
    // The assignment records the call and also returns true as the hook's result.
    platform::SetOpenUrlHook([&](const std::string&) { return opened = true; });
    platform::ScopedMessageRecorder boxes;
    w->RunCommand(cmd::Ajutor);
    platform::SetOpenUrlHook({});
    std::filesystem::rename(aside, doc);
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_NE(boxes.lastText().find("VORTAPL.html nu a fost gasit"), std::string::npos);
}
