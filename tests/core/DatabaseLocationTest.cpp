// Where the database is: the text a user writes, the settings a desk keeps, the messages a
// failed connection gives.
#include "core/DatabaseLocation.h"
#include "WorkFolder.h"
#include "core/MesajEroareBD.h"
#include "core/SetariConexiune.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

using core::DatabaseLocation;

// Each case checks both directions: the host, port and path split out of the text, the connection
// string built back from them, and that parsing that string again gives an equal location.
// Surrounding spaces are dropped, as the birou-1.local case shows. A colon inside a file path such
// as ./date/a:b.fdb does not make the text a server.
TEST(DatabaseLocation, ParsesServersAndFiles) {
    struct Case {
        const char* text;
        const char* host; // empty: an embedded file
        // Zero when the text names no port, as for server:vortapl; an explicit /3050 is kept as
        // written.
        int port;
        const char* path; // the server's path, or the file
        // What ConnectionString gives back: trimmed, with an IPv6 host put back in brackets, as
        // for [::1]/3052:vortapl.
        const char* connection;
    } cases[] = {
        {"/home/ana/VORTAPL.DAT", "", 0, "/home/ana/VORTAPL.DAT", "/home/ana/VORTAPL.DAT"},
        {"VORTAPL.DAT", "", 0, "VORTAPL.DAT", "VORTAPL.DAT"},
        {"./date/a:b.fdb", "", 0, "./date/a:b.fdb", "./date/a:b.fdb"},
        {"server:vortapl", "server", 0, "vortapl", "server:vortapl"},
        {"  birou-1.local/3051:/srv/firebird/VORTAPL.DAT ", "birou-1.local", 3051,
         "/srv/firebird/VORTAPL.DAT", "birou-1.local/3051:/srv/firebird/VORTAPL.DAT"},
        {"192.168.1.10/3050:vortapl", "192.168.1.10", 3050, "vortapl", "192.168.1.10/3050:vortapl"},
        {"[::1]/3052:vortapl", "::1", 3052, "vortapl", "[::1]/3052:vortapl"},
        {"srv:C:\\date\\VORTAPL.FDB", "srv", 0, "C:\\date\\VORTAPL.FDB",
         "srv:C:\\date\\VORTAPL.FDB"},
    };
    for (const Case& c : cases) {
        std::string err;
        const auto loc = core::ParseDatabaseLocation(c.text, &err);
        ASSERT_TRUE(loc) << c.text << ": " << err;
        EXPECT_EQ(loc->strHost, c.host) << c.text;
        EXPECT_EQ(loc->iPort, c.port) << c.text;
        // A server location keeps its path in strPath and an embedded one keeps it in strFile, so
        // the expected path is compared with whichever field this kind uses.
        EXPECT_EQ(loc->IsServer() ? loc->strPath : loc->strFile, c.path) << c.text;
        EXPECT_EQ(loc->ConnectionString(), c.connection) << c.text;
        // What it gives back reads as the same place.
        EXPECT_EQ(core::ParseDatabaseLocation(loc->ConnectionString()), loc) << c.text;
    }
    // The service manager address reuses the location's server and port, so srv/3051:vortapl gives
    // srv/3051:service_mgr, while an embedded file gives the bare name.
    EXPECT_EQ(core::ParseDatabaseLocation("srv/3051:vortapl")->ServiceManager(),
              "srv/3051:service_mgr");
    EXPECT_EQ(core::ParseDatabaseLocation("/x/VORTAPL.DAT")->ServiceManager(), "service_mgr");
}

// Each refused text yields no location and an error holding the quoted reason. The ports 0, 70000,
// 30x and an empty port are each refused, and the bad port text is quoted in the message.
TEST(DatabaseLocation, RefusesWhatTheEngineWouldMisread) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "Nu este scris"},
        {"   ", "Nu este scris"},
        {"server/0:vortapl", "Portul serverului \"0\""},
        {"server/70000:vortapl", "Portul serverului \"70000\""},
        {"server/30x:vortapl", "Portul serverului \"30x\""},
        {"server/:vortapl", "Portul serverului \"\""},
        {"server:", "Lipseste calea"},
        {"server/3050:", "Lipseste calea"},
        {":vortapl", "Lipseste numele serverului"},
        {"ser ver:vortapl", "caractere nepermise"},
        {"[::1:vortapl", "IPv6"},
        {"server:vort\napl", "caractere de control"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(core::ParseDatabaseLocation(c.text, &err)) << c.text;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.text << " -> " << err;
    }
    std::string err;
    // A path of 300 characters after server: is refused, and the message says it is too long.
    EXPECT_FALSE(core::ParseDatabaseLocation("server:" + std::string(300, 'a'), &err));
    EXPECT_NE(err.find("prea lunga"), std::string::npos) << err;
}

// MesajConectareBD turns an engine error into a sentence naming the server and port, chosen by the
// kind of failure: login refused, no answer, a missing file, a file the server forbids, or a file
// that is not a database. Any text it does not recognise gets a general sentence.
TEST(DatabaseLocation, ConnectionFailuresNameTheServer) {
    const DatabaseLocation loc = *core::ParseDatabaseLocation("birou/3051:vortapl");
    struct Case {
        const char* engine;
        const char* explanation;
    } cases[] = {
        {"Your user name and password are not defined. Ask your database administrator to set "
         "up a Firebird login.",
         "Serverul de baze de date birou/3051 nu a primit conectarea: utilizatorul nu exista pe "
         "server sau parola este gresita"},
        {"Unable to complete network request to host \"birou\". Failed to establish a "
         "connection. Connection refused",
         "Serverul de baze de date birou/3051 nu raspunde"},
        {"connection rejected by remote interface", "birou/3051 nu raspunde"},
        {"Unable to complete network request to host \"birou\". Failed to locate host machine.",
         "birou/3051 nu raspunde"},
        {"I/O error during \"open\" operation for file \"vortapl\" Error while trying to open "
         "file No such file or directory",
         "Pe serverul birou/3051 nu exista baza de date vortapl"},
        {"Use of database at location /etc/x is not allowed by server configuration",
         "nu permite deschiderea bazei de date vortapl"},
        {"I/O error during \"read\" operation for file \"/srv/x\" File size is less than expected",
         "nu este o baza de date"},
        {"something new", "Conectarea la serverul de baze de date birou/3051 nu a reusit."},
    };
    for (const Case& c : cases) {
        const std::string text = core::MesajConectareBD(loc, c.engine);
        ASSERT_NE(text.find(c.explanation), std::string::npos) << text;
        // The engine's text stays, below the sentence, for support.
        EXPECT_GT(text.find(c.engine), text.find(c.explanation)) << text;
    }
    // Only the user-and-password text counts as a refused login; a refused network connection does
    // not.
    EXPECT_TRUE(core::LoginRefuzat(cases[0].engine));
    EXPECT_FALSE(core::LoginRefuzat(cases[1].engine));
    // An embedded file keeps the explanations it always had.
    const char* busy = "Database already opened with engine instance, incompatible with current";
    // For an embedded location the message is exactly what MesajEroareBD gives for the same engine
    // text.
    EXPECT_EQ(core::MesajConectareBD(core::EmbeddedDatabase("/x/VORTAPL.DAT"), busy),
              core::MesajEroareBD(busy));
}

// Settings live in conexiune.ini in the given folder. With no file yet, reading gives default
// settings, and these point at VORTAPL.DAT in that folder. Once written, the file is readable only
// by its owner and reads back equal to what was written.
TEST(SetariConexiune, KeptForTheOwnerOnlyAndReadBack) {
    testsupport::WorkFolder f(false);
    const std::string dir = f.Path().string();
    // Nothing written yet: the working folder's own file.
    auto s = core::CitesteSetariConexiune(dir);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, core::SetariConexiune{});
    // The variable is cleared so the location comes from the settings alone.
    unsetenv("VORTAPL_DATABASE");
    EXPECT_EQ(core::LocatiaBazeiDeDate(dir, *s)->strFile, (f.Path() / "VORTAPL.DAT").string());

    core::SetariConexiune setari{"birou/3051:vortapl", "ANA", 20};
    ASSERT_TRUE(core::ScrieSetariConexiune(dir, setari));
    struct stat st {};
    ASSERT_EQ(stat(f.File("conexiune.ini").c_str(), &st), 0);
    // Only the owner may read or write it: rw------- and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(core::CitesteSetariConexiune(dir), setari);
    EXPECT_EQ(core::LocatiaBazeiDeDate(dir, setari)->ConnectionString(), "birou/3051:vortapl");

    // The environment chooses first, read by the same function as everywhere.
    setenv("VORTAPL_DATABASE", "alt/3060:/srv/VORTAPL.DAT", 1);
    EXPECT_EQ(core::LocatiaBazeiDeDate(dir, setari)->Server(), "alt/3060");
    // Port 99999 is out of range. The location is refused, and the error starts with the
    // variable's name, so it shows where the bad value came from.
    setenv("VORTAPL_DATABASE", "alt/99999:x", 1);
    std::string err;
    EXPECT_FALSE(core::LocatiaBazeiDeDate(dir, setari, &err));
    EXPECT_EQ(err.find("VORTAPL_DATABASE: Portul"), 0u) << err;
    unsetenv("VORTAPL_DATABASE");

    // A value cannot smuggle in a second line, and a broken file is refused, not guessed at.
    EXPECT_FALSE(core::ScrieSetariConexiune(dir, {"x:y", "ANA\nbaza_de_date=z:w", 10}));
    EXPECT_EQ(core::CitesteSetariConexiune(dir), setari);
    // A port that is not a number makes the whole file unreadable, and the error names
    // conexiune.ini.
    std::ofstream(f.File("conexiune.ini")) << "baza_de_date=srv/abc:x\n";
    EXPECT_FALSE(core::CitesteSetariConexiune(dir, &err));
    EXPECT_NE(err.find("conexiune.ini"), std::string::npos) << err;
}
