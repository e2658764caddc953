// The database file a program opened, told apart from whatever lies at its path later.
#include "core/FisierBaza.h"
#include "WorkFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {
// Overwrites whatever file is at p with the text as raw bytes; the unnamed stream is destroyed at
// the end of the statement, so the data is flushed and the file closed before the next line runs.
void Scrie(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
// Reads the whole file byte for byte; if the file cannot be opened, the iterator range is empty
// and so is the result.
std::string Citeste(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(FisierBaza, TellsARemovedOrReplacedFileAndCopiesTheOneStillOpen) {
    testsupport::WorkFolder folder(false);
    const fs::path db = folder.File("VORTAPL.DAT");
    Scrie(db, "pagini ale bazei de date");
    // This descriptor keeps the data reachable after the name is removed, and it is what lets the
    // later copy succeed.
    const int fd = open(db.c_str(), O_RDONLY); // as the engine holds it
    ASSERT_GE(fd, 0);
    const core::FisierBaza fisier(db.string());
    EXPECT_EQ(fisier.Verifica(), "");

    fs::remove(db);
    EXPECT_NE(fisier.Verifica().find("nu mai exista"), std::string::npos);
    const fs::path copie = folder.File("salvata.DAT");
    EXPECT_EQ(fisier.CopiazaDeschisa(copie.string()), "");
    EXPECT_EQ(Citeste(copie), "pagini ale bazei de date");
    // The copy grants nothing to group or others: the 077 mask of its permissions must be empty.
    EXPECT_EQ(fs::status(copie).permissions() & fs::perms(077), fs::perms::none);

    // A new file at the same path is a different file, so it is reported as replaced rather than
    // back.
    Scrie(db, "alt fisier");
    EXPECT_NE(fisier.Verifica().find("a fost inlocuit"), std::string::npos);
    close(fd);
    // Once the last descriptor is closed the removed data is gone, and the copy fails.
    EXPECT_NE(fisier.CopiazaDeschisa(copie.string()).find("nu a fost gasita"), std::string::npos);
    EXPECT_EQ(Citeste(copie), "pagini ale bazei de date"); // a failed copy leaves the file
}
