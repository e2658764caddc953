// The program's command line and the working folders it names: read before any window, a
// mistyped option refused, the toolkit's own options left to it; the folder made when missing,
// with the engine's lock folder inside it unless one is named.
#include "main/CommandLine.h"
#include "WorkFolder.h"
#include "main/DosarDemonstrativ.h"
#include "main/DosarLucru.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
public:
    // Saves the current value, if any, before changing it, so the destructor puts back exactly
    // what was there; the name is kept as a pointer and must outlive the object, which the
    // literals passed here do.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Restores the saved value, or removes the variable when it was unset before.
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    // Empty when the variable was unset at construction.
    std::optional<std::string> m_old;
};

} // namespace

TEST(CommandLine, ReadsTheOptionsAndLeavesTheToolkitItsOwn) {
    using A = CommandAction;
    using W = WorkingFolder;
    // One parse per row: the arguments, then the expected action, folder kind, folder text and
    // error message.
    struct Case {
        std::vector<std::string> args;
        A action;
        W folder;
        std::string strFolder, strError;
    } cases[] = {
        {{}, A::Run, W::Current, "", ""},
        {{"--version"}, A::Version, W::Current, "", ""},
        {{"--help"}, A::Help, W::Current, "", ""},
        {{"-h"}, A::Help, W::Current, "", ""},
        {{"--demo", "--help"}, A::Help, W::Current, "", ""},
        // A wrong option before it is reported as such.
        {{"--nimic", "--help"}, A::UsageError, W::Current, "", "optiune necunoscuta: --nimic"},
        {{"--home", "/tmp/a b"}, A::Run, W::Named, "/tmp/a b", ""},
        {{"--home=rel/dir"}, A::Run, W::Named, "rel/dir", ""},
        {{"--default-home"}, A::Run, W::Default, "", ""},
        {{"--demo"}, A::Run, W::Demo, "", ""},
        {{"-platform", "offscreen", "--demo"}, A::Run, W::Demo, "", ""},
        {{"--style=fusion", "-reverse", "--platform", "xcb"}, A::Run, W::Current, "", ""},
        {{"--home"}, A::UsageError, W::Current, "", "optiunea --home cere un dosar"},
        {{"--home="}, A::UsageError, W::Current, "", "optiunea --home cere un dosar"},
        {{"--demo", "--home", "x"},
         A::UsageError,
         W::Demo,
         "",
         "se poate alege un singur dosar de lucru"},
        {{"--demo", "--default-home"},
         A::UsageError,
         W::Current,
         "",
         "se poate alege un singur dosar de lucru"},
        {{"--hme", "x"}, A::UsageError, W::Current, "", "optiune necunoscuta: --hme"},
        {{"dosar"}, A::UsageError, W::Current, "", "argument neasteptat: dosar"},
    };
    // Each failure prints the case's arguments so the row can be found.
    for (const Case& c : cases) {
        const CommandLine got = ParseCommandLine(c.args);
        const std::string line = ::testing::PrintToString(c.args);
        EXPECT_EQ(got.action, c.action) << line;
        EXPECT_EQ(got.strError, c.strError) << line;
        // Folder kind and text are compared only for Run; the W value of error, Help and Version
        // rows is never checked.
        if (c.action == A::Run) {
            EXPECT_EQ(got.folder, c.folder) << line;
            EXPECT_EQ(got.strFolder, c.strFolder) << line;
        }
    }
    // VORTAPL_VERSION is a string literal joined to "VORTAPL " at compile time.
    EXPECT_EQ(VersionText(), "VORTAPL " VORTAPL_VERSION);
}

TEST(WorkingFolder, DefaultsFollowTheEnvironmentThenTheUsersDataFolder) {
    // HOME is fixed so the defaults below have known paths.
    ScopedEnv home("HOME", "/home/contabil");
    {
        // With both overrides removed, the defaults come from HOME's .local/share; the variables
        // come back when this scope ends, before they are set below.
        ScopedEnv a("VORTAPL_HOME", std::nullopt), b("VORTAPL_DEMO_HOME", std::nullopt);
        EXPECT_EQ(DosarLucruImplicit(), "/home/contabil/.local/share/vortapl");
        EXPECT_EQ(DosarDemonstrativImplicit(), "/home/contabil/.local/share/vortapl-demo");
    }
    ScopedEnv a("VORTAPL_HOME", "/srv/firma"), b("VORTAPL_DEMO_HOME", "/srv/demo");
    EXPECT_EQ(DosarLucruImplicit(), "/srv/firma");
    EXPECT_EQ(DosarDemonstrativImplicit(), "/srv/demo");
    // The port comes from VORTAPL_DEMO_PORT only when it holds a valid number; unset, zero,
    // trailing letters and 70000 all give 8716.
    for (const auto& [value, port] : std::vector<std::pair<std::optional<std::string>, int>>{
             {std::nullopt, 8716}, {"9100", 9100}, {"0", 8716}, {"80x", 8716}, {"70000", 8716}}) {
        ScopedEnv p("VORTAPL_DEMO_PORT", value);
        EXPECT_EQ(PortDemonstrativ(), port) << value.value_or("(unset)");
    }
    // The program's data folder is share/vortapl beside the binary's folder.
    EXPECT_EQ(DosarDateProgram("/usr/bin"), "/usr/share/vortapl");
}

TEST(WorkingFolder, IsMadeWithTheEnginesLockFolderInsideAndBecomesCurrent) {
    testsupport::WorkFolder f(false);
    const fs::path nested = f.Path() / "firma" / "2026";
    {
        // With no lock folder named, entering creates .fblock inside with mode 0700 and points
        // FIREBIRD_LOCK to it.
        ScopedEnv lock("FIREBIRD_LOCK", std::nullopt);
        ASSERT_EQ(IntraInDosarLucru(nested.string()), "");
        EXPECT_EQ(fs::current_path(), nested);
        EXPECT_EQ(std::getenv("FIREBIRD_LOCK"), (nested / ".fblock").string());
        // Zero-initialized before stat fills it.
        struct stat st {};
        ASSERT_EQ(stat((nested / ".fblock").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    {
        // A lock folder the user named stays the one used.
        ScopedEnv lock("FIREBIRD_LOCK", (f.Path() / "blocare").string());
        // A named FIREBIRD_LOCK keeps its value, and no .fblock is created.
        ASSERT_EQ(IntraInDosarLucru(f.Path().string()), "");
        EXPECT_EQ(std::getenv("FIREBIRD_LOCK"), (f.Path() / "blocare").string());
        EXPECT_FALSE(fs::exists(f.Path() / ".fblock"));
    }
    // A file in the way is refused with its name, and the current folder stays.
    std::ofstream(f.Path() / "fisier") << "x";
    // A path under a regular file cannot be created; the error starts with the folder's name.
    const std::string err = IntraInDosarLucru((f.Path() / "fisier" / "sub").string());
    EXPECT_EQ(err.find("Dosarul de lucru " + (f.Path() / "fisier" / "sub").string() +
                       " nu poate fi creat"),
              0u)
        << err;
    // The current folder is still the one entered by the second call above.
    EXPECT_EQ(fs::current_path(), f.Path());
}
