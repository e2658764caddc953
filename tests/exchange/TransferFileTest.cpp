// Transfer files: format against an independent fixture, round trips, path rules, the texts
// of failures, and that a failed call creates, truncates or leaves behind nothing (the output
// is written through a temporary file).

#include "exchange/TransferFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testfiles::DataFile;
using testfiles::ReadFailure;
using testfiles::ReadFile;
using testfiles::TempDir;
using testfiles::WriteFile;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Returns 256 bytes: the values 0 through 255, each once and in order.
std::string AllByteValues() {
    std::string s;
    for (int b = 0; b < 256; ++b)
        s.push_back(static_cast<char>(b));
    return s;
}

// The same seed always yields the same bytes, so a failure repeats from run to run. Each byte
// keeps the low eight bits of one 32-bit draw.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(rng());
    return s;
}

// Encrypts plain in a fresh file of dir and decrypts the result again; returns the plain bytes
// read back.
std::string RoundTrip(const TempDir& dir, const std::string& plain) {
    // Every round trip in a test reuses this one path, so the files of successive calls overwrite
    // one another.
    const std::string src = dir.file("rt.xml");
    WriteFile(src, plain);
    std::string crypt, back, error;
    EXPECT_TRUE(EncryptTransferFile(src, crypt, error)) << error;
    // Every plain byte becomes one nine-byte record, so 5 plain bytes give a 45-byte transfer
    // file.
    EXPECT_EQ(fs::file_size(crypt), 9 * plain.size());
    // The source is deleted before decrypting, so the bytes read back can only come from the
    // decrypted file written at that same path.
    fs::remove(src);
    EXPECT_TRUE(DecryptTransferFile(crypt, "xml", back, error)) << error;
    // With the extension "xml", the transfer file rt.crypt decrypts back to rt.xml, which is the
    // source's own path.
    EXPECT_EQ(back, src);
    return ReadFile(back);
}

// Limits the size of files this process may write, for the full-disk cases; restores on exit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // get EFBIG instead of the signal
        rlimit lim = m_old;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor is
        // allowed to raise the soft limit back.
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    // Holds both the soft and the hard limit as they stood at construction.
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// The operations called as the program calls them; the text of every failure is kept, in
// order, as the caller would show it.
class TransferFile : public ::testing::Test {
protected:
    // Both wrappers pass the same m_error and hand the result to Keep, which records the failure
    // text.
    bool Encrypt(const std::string& path, std::string& out) {
        return Keep(EncryptTransferFile(path, out, m_error));
    }
    bool Decrypt(const std::string& path, const std::string& ext, std::string& out) {
        return Keep(DecryptTransferFile(path, ext, out, m_error));
    }
    // Asserts that exactly one call has failed so far, then compares that call's text.
    void ExpectError(const std::string& text) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front(), text);
    }

    std::vector<std::string> errors;

private:
    // A success must leave the error text empty. A failure appends its text, so tests can check
    // the failures by position, in the order they happened.
    bool Keep(bool ok) {
        if (ok)
            EXPECT_TRUE(m_error.empty()) << m_error;
        else
            errors.push_back(m_error);
        return ok;
    }
    // One string reused by every call. Tests that expect an empty text after a success therefore
    // depend on the operations clearing it.
    std::string m_error;
};

// --- Format --------------------------------------------------------------------------------

TEST_F(TransferFile, EncryptionEqualsTheIndependentFixtureByteForByte) {
    TempDir dir;
    const std::string src = dir.file("decont.xml");
    // The source is a copy of the fixture, so encryption is compared with bytes produced
    // independently of this code.
    fs::copy_file(DataFile("plain.bin"), src);
    std::string out;
    ASSERT_TRUE(Encrypt(src, out));
    // The output path is derived from the source: the .xml extension becomes .crypt in the same
    // folder.
    EXPECT_EQ(out, dir.file("decont.crypt"));
    EXPECT_EQ(ReadFile(out), ReadFile(DataFile("plain.crypt")));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(dir.entries(), (Names{"decont.crypt", "decont.xml"})); // no temporary left
}

TEST_F(TransferFile, DecryptionOfTheIndependentFixtureGivesThePlainFile) {
    TempDir dir;
    const std::string src = dir.file("12_345.crypt");
    fs::copy_file(DataFile("plain.crypt"), src);
    std::string out;
    ASSERT_TRUE(Decrypt(src, "xml", out));
    EXPECT_EQ(out, dir.file("12_345.xml"));
    EXPECT_EQ(ReadFile(out), ReadFile(DataFile("plain.bin")));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(dir.entries(), (Names{"12_345.crypt", "12_345.xml"}));
}

// The in-memory functions must match the fixture in both directions. Empty input gives empty
// output both ways.
TEST_F(TransferFile, InMemoryFormatEqualsTheFixture) {
    const std::string plain = ReadFile(DataFile("plain.bin"));
    const std::string crypt = ReadFile(DataFile("plain.crypt"));
    EXPECT_EQ(EncryptTransferData(plain), crypt);
    EXPECT_EQ(DecryptTransferData(crypt), plain);
    EXPECT_EQ(EncryptTransferData(""), "");
    EXPECT_EQ(DecryptTransferData(""), "");
}

TEST_F(TransferFile, OneNineByteRecordPerPlainByteEndingInZero) {
    // In "AAB\nA" the bytes at positions 0, 1 and 4 are 'A'. Their records start at offsets 0, 9
    // and 36; the 'B' record starts at offset 18.
    const std::string plain = "AAB\nA";
    const std::string crypt = EncryptTransferData(plain);
    ASSERT_EQ(crypt.size(), 9 * plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(crypt[9 * i + 8], '\0') << i;
    // Equal plain bytes give equal records wherever they stand (ECB, no chaining, no salt).
    EXPECT_EQ(crypt.substr(0, 9), crypt.substr(9, 9));
    EXPECT_EQ(crypt.substr(0, 9), crypt.substr(36, 9));
    EXPECT_NE(crypt.substr(0, 9), crypt.substr(18, 9));
    // Each record is the record of that byte alone.
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(crypt.substr(9 * i, 9), EncryptTransferData(plain.substr(i, 1)));
}

TEST_F(TransferFile, TheNinthByteOfARecordIsNotLookedAt) {
    TempDir dir;
    std::string crypt = ReadFile(DataFile("plain.crypt"));
    // Sets every ninth byte, starting at offset 8, to 0xFF. Decryption must still give the plain
    // file, so only the first eight bytes of a record count.
    for (std::size_t i = 8; i < crypt.size(); i += 9)
        crypt[i] = static_cast<char>(0xFF);
    WriteFile(dir.file("x.crypt"), crypt);
    std::string out;
    ASSERT_TRUE(Decrypt(dir.file("x.crypt"), "xml", out));
    EXPECT_EQ(ReadFile(out), ReadFile(DataFile("plain.bin")));
}

TEST_F(TransferFile, SamePlainContentGivesIdenticalTransferFiles) {
    TempDir dir;
    // 5000 bytes from seed 11, written to two separate sources.
    const std::string plain = RandomBytes(5000, 11);
    WriteFile(dir.file("a.xml"), plain);
    WriteFile(dir.file("b.xml"), plain);
    std::string a, b;
    ASSERT_TRUE(Encrypt(dir.file("a.xml"), a));
    ASSERT_TRUE(Encrypt(dir.file("b.xml"), b));
    EXPECT_EQ(ReadFile(a), ReadFile(b));
    // Encrypting again replaces the file with the same bytes.
    ASSERT_TRUE(Encrypt(dir.file("a.xml"), a));
    EXPECT_EQ(ReadFile(a), ReadFile(b));
}

// --- Round trips -----------------------------------------------------------------------------

TEST_F(TransferFile, EveryByteValueRoundTripsAlone) {
    TempDir dir;
    // ASSERT stops at the first value that fails, and << b names that value.
    for (int b = 0; b < 256; ++b) {
        const std::string plain(1, static_cast<char>(b));
        ASSERT_EQ(RoundTrip(dir, plain), plain) << b;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TransferFile, ControlBytesAndAllValuesRoundTripTogether) {
    TempDir dir;
    // NUL, the DOS end-of-file 0x1A, CR, LF in every combination a text mode would touch.
    const std::string specials = std::string("\0\x1A\r\n\n\r\r\r\n\n\x1A\0", 12);
    // 12 + 256 + 12 + 1 = 281 bytes, ending on a lone 0x1A.
    const std::string plain = specials + AllByteValues() + specials + "\x1A";
    EXPECT_EQ(RoundTrip(dir, plain), plain);
    EXPECT_EQ(RoundTrip(dir, std::string("\x1A")), std::string("\x1A"));
    EXPECT_EQ(RoundTrip(dir, std::string(1000, '\0')), std::string(1000, '\0'));
    EXPECT_EQ(RoundTrip(dir, "\r\n"), "\r\n");
}

TEST_F(TransferFile, LargeFilesRoundTripAcrossBufferBoundaries) {
    TempDir dir;
    // The sizes sit just below, at and just above 32768, plus two larger ones, so the reads span
    // several buffer fills. Each size is also used as its seed, so each size gets its own data.
    for (std::size_t n : {32767u, 32768u, 32769u, 100003u, 1u << 20}) {
        SCOPED_TRACE(n);
        const std::string plain = RandomBytes(n, static_cast<unsigned>(n));
        EXPECT_EQ(RoundTrip(dir, plain), plain);
    }
}

TEST_F(TransferFile, EmptyFileInBothDirections) {
    TempDir dir;
    // An empty source must still produce an existing file of zero bytes, not no file at all.
    WriteFile(dir.file("gol.xml"), "");
    std::string crypt, plain;
    ASSERT_TRUE(Encrypt(dir.file("gol.xml"), crypt));
    ASSERT_TRUE(fs::exists(crypt));
    EXPECT_EQ(fs::file_size(crypt), 0u);
    // The source is removed so that decryption recreates gol.xml from nothing.
    fs::remove(dir.file("gol.xml"));
    ASSERT_TRUE(Decrypt(crypt, "xml", plain));
    ASSERT_TRUE(fs::exists(plain));
    EXPECT_EQ(fs::file_size(plain), 0u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TransferFile, AShortRemainderAtTheEndIsDroppedWithoutError) {
    TempDir dir;
    const std::string crypt = ReadFile(DataFile("plain.crypt"));
    const std::string plain = ReadFile(DataFile("plain.bin"));
    // 1 to 8 trailing bytes never complete a nine-byte record, so they are ignored and the output
    // still equals the fixture's plain file.
    for (std::size_t extra = 1; extra <= 8; ++extra) {
        SCOPED_TRACE(extra);
        // A torn record: the first bytes of the next record.
        WriteFile(dir.file("t.crypt"), crypt + crypt.substr(0, extra));
        std::string out;
        ASSERT_TRUE(Decrypt(dir.file("t.crypt"), "txt", out));
        EXPECT_EQ(ReadFile(out), plain);
    }
    // Shorter than one record: an empty plain file.
    WriteFile(dir.file("s.crypt"), crypt.substr(0, 8));
    std::string out;
    ASSERT_TRUE(Decrypt(dir.file("s.crypt"), "txt", out));
    EXPECT_EQ(ReadFile(out), "");
    // A remainder after many buffers' worth of records.
    const std::string big = RandomBytes(70000, 5);
    WriteFile(dir.file("b.crypt"), EncryptTransferData(big) + "12345");
    ASSERT_TRUE(Decrypt(dir.file("b.crypt"), "txt", out));
    EXPECT_EQ(ReadFile(out), big);
    EXPECT_TRUE(errors.empty());
}

// --- Path rules ------------------------------------------------------------------------------

TEST_F(TransferFile, PathRules) {
    // The last extension of the file name is replaced by "crypt", or ".crypt" is appended when
    // there is none. Both separators, "\" and "/", are handled.
    EXPECT_EQ(TransferPathFor("C:\\dir\\decont.xml"), "C:\\dir\\decont.crypt");
    EXPECT_EQ(TransferPathFor("/home/ana/decont.xml"), "/home/ana/decont.crypt");
    EXPECT_EQ(TransferPathFor("decont"), "decont.crypt");
    EXPECT_EQ(TransferPathFor("/home/ana/decont"), "/home/ana/decont.crypt");
    EXPECT_EQ(TransferPathFor("a.b.xml"), "a.b.crypt");
    // A trailing dot counts as an empty extension, so only "crypt" is added.
    EXPECT_EQ(TransferPathFor("decont."), "decont.crypt");
    // A name already ending in .crypt maps to itself; AnOutputOntoItsOwnSourceIsRefused shows that
    // this case is refused.
    EXPECT_EQ(TransferPathFor("x.crypt"), "x.crypt");
    // Only the file name's last "." counts: a dotted folder keeps the output inside it.
    EXPECT_EQ(TransferPathFor("/home/ana/v1.2/decont"), "/home/ana/v1.2/decont.crypt");
    EXPECT_EQ(TransferPathFor("/home/u/acte.2024/decont"), "/home/u/acte.2024/decont.crypt");
    EXPECT_EQ(TransferPathFor("/home/u/acte.2024/decont.xml"), "/home/u/acte.2024/decont.crypt");
    EXPECT_EQ(TransferPathFor("C:\\acte.2024\\decont"), "C:\\acte.2024\\decont.crypt");
    // A name that begins with its only dot counts as having no extension.
    EXPECT_EQ(TransferPathFor("/home/u/.profile"), "/home/u/.profile.crypt");
    // "..." is treated like "decont.": the last dot starts an empty extension, so "crypt" follows
    // it and the result is "...crypt".
    EXPECT_EQ(TransferPathFor("/home/u/..."), "/home/u/...crypt");

    // PlainPathFor follows the same rules, using the given extension in place of "crypt".
    EXPECT_EQ(PlainPathFor("C:\\dir\\12_345.crypt", "xml"), "C:\\dir\\12_345.xml");
    EXPECT_EQ(PlainPathFor("/tmp/12_345_1.crypt", "txt"), "/tmp/12_345_1.txt");
    EXPECT_EQ(PlainPathFor("12_345", "xml"), "12_345.xml");
    EXPECT_EQ(PlainPathFor("a.b.crypt", "txt"), "a.b.txt");
    EXPECT_EQ(PlainPathFor("/home/ana/v1.2/conv", "xml"), "/home/ana/v1.2/conv.xml");
    EXPECT_EQ(PlainPathFor("/home/u/acte.2024/12_345.crypt", "xml"),
              "/home/u/acte.2024/12_345.xml");
}

TEST_F(TransferFile, FilesAreWrittenWhereThePathRulesSay) {
    TempDir dir;
    std::string out;
    WriteFile(dir.file("fara_extensie"), "abc");
    ASSERT_TRUE(Encrypt(dir.file("fara_extensie"), out));
    EXPECT_EQ(out, dir.file("fara_extensie.crypt"));
    EXPECT_TRUE(fs::exists(out));

    // A transfer file without an extension decrypts to its name plus the given extension.
    WriteFile(dir.file("transfer"), EncryptTransferData("xyz"));
    ASSERT_TRUE(Decrypt(dir.file("transfer"), "txt", out));
    EXPECT_EQ(out, dir.file("transfer.txt"));
    EXPECT_EQ(ReadFile(out), "xyz");

    WriteFile(dir.file("a.b.xml"), "abc");
    ASSERT_TRUE(Encrypt(dir.file("a.b.xml"), out));
    EXPECT_EQ(out, dir.file("a.b.crypt"));
    EXPECT_EQ(ReadFile(out), EncryptTransferData("abc"));

    // In a dotted folder the output stays beside its source.
    fs::create_directory(dir.file("acte.2024"));
    WriteFile(dir.file("acte.2024/decont"), "abc");
    ASSERT_TRUE(Encrypt(dir.file("acte.2024/decont"), out));
    EXPECT_EQ(out, dir.file("acte.2024/decont.crypt"));
    EXPECT_EQ(ReadFile(out), EncryptTransferData("abc"));
    // The dot in the folder name was not taken as an extension, so nothing is written beside the
    // folder.
    EXPECT_FALSE(fs::exists(dir.file("acte.crypt")));
}

// --- Failures --------------------------------------------------------------------------------

TEST_F(TransferFile, MissingSourceForEncryption) {
    TempDir dir;
    const std::string src = dir.file("decont.xml");
    std::string out;
    EXPECT_FALSE(Encrypt(src, out));
    // The failure text is the one ReadFailure gives for this path.
    ExpectError(ReadFailure(src));
    // The would-be output path is set even when the call fails.
    EXPECT_EQ(out, dir.file("decont.crypt"));
    EXPECT_TRUE(dir.entries().empty()); // nothing created
}

TEST_F(TransferFile, MissingSourceForDecryption) {
    TempDir dir;
    const std::string src = dir.file("12_345.crypt");
    std::string out;
    EXPECT_FALSE(Decrypt(src, "xml", out));
    ExpectError(ReadFailure(src));
    EXPECT_EQ(out, dir.file("12_345.xml"));
    EXPECT_TRUE(dir.entries().empty());
}

TEST_F(TransferFile, AFailedCallNeverTruncatesAnExistingOutput) {
    TempDir dir;
    WriteFile(dir.file("decont.crypt"), "earlier transfer file");
    WriteFile(dir.file("12_345.xml"), "earlier plain file");
    std::string out;
    // Neither source exists. Both outputs already exist and must keep their bytes, and no
    // temporary file may remain.
    EXPECT_FALSE(Encrypt(dir.file("decont.xml"), out));
    EXPECT_FALSE(Decrypt(dir.file("12_345.crypt"), "xml", out));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(ReadFile(dir.file("decont.crypt")), "earlier transfer file");
    EXPECT_EQ(ReadFile(dir.file("12_345.xml")), "earlier plain file");
    EXPECT_EQ(dir.entries(), (Names{"12_345.xml", "decont.crypt"}));
}

TEST_F(TransferFile, AFolderAsSourceCannotBeRead) {
    TempDir dir;
    fs::create_directory(dir.file("dosar.xml"));
    std::string out;
    EXPECT_FALSE(Encrypt(dir.file("dosar.xml"), out));
    // A folder given as the source fails with the same text as a missing file.
    ExpectError(ReadFailure(dir.file("dosar.xml")));
    // Cleared so that ExpectError checks the second failure alone.
    errors.clear();
    fs::create_directory(dir.file("dosar.crypt"));
    EXPECT_FALSE(Decrypt(dir.file("dosar.crypt"), "txt", out));
    ExpectError(ReadFailure(dir.file("dosar.crypt")));
    EXPECT_EQ(dir.entries(), (Names{"dosar.crypt", "dosar.xml"}));
}

TEST_F(TransferFile, OutputThatCannotBeOpenedForWriting) {
    TempDir dir;
    WriteFile(dir.file("decont.xml"), "abc");
    fs::create_directory(dir.file("decont.crypt")); // the output name is taken by a folder
    std::string out;
    EXPECT_FALSE(Encrypt(dir.file("decont.xml"), out));
    ExpectError("Fisierul criptat nu a putut fi deschis pentru scriere!");
    errors.clear();

    WriteFile(dir.file("12_345.crypt"), EncryptTransferData("abc"));
    fs::create_directory(dir.file("12_345.xml"));
    EXPECT_FALSE(Decrypt(dir.file("12_345.crypt"), "xml", out));
    ExpectError("Fisierul decriptat nu a putut fi deschis pentru scriere!");

    EXPECT_EQ(dir.entries(), (Names{"12_345.crypt", "12_345.xml", "decont.crypt", "decont.xml"}));
    // The folder taking the output's name is still empty: nothing was written into it.
    EXPECT_TRUE(fs::is_empty(dir.file("decont.crypt")));
}

// A folder that cannot take the output: a plain file standing where the output's folder
// should be, which no user may write into, root included; and, for any other user, a folder
// without write access.
TEST_F(TransferFile, FolderWithoutWriteAccess) {
    TempDir dir;
    WriteFile(dir.file("decont.xml"), "abc");
    WriteFile(dir.file("12_345.crypt"), EncryptTransferData("abc"));
    WriteFile(dir.file("nu_e_dosar"), "un fisier");
    std::string err;
    // The internal functions are called directly, so that the output's parent can be a plain file,
    // which the path rules could never produce.
    EXPECT_FALSE(transfer_detail::EncryptFile(
        dir.file("decont.xml"), dir.file("nu_e_dosar/decont.crypt"), TRANSFER_FILE_KEY, err));
    EXPECT_EQ(err, "Fisierul criptat nu a putut fi deschis pentru scriere!");
    EXPECT_FALSE(transfer_detail::DecryptFile(
        dir.file("12_345.crypt"), dir.file("nu_e_dosar/12_345.xml"), TRANSFER_FILE_KEY, err));
    EXPECT_EQ(err, "Fisierul decriptat nu a putut fi deschis pentru scriere!");
    EXPECT_EQ(dir.entries(), (Names{"12_345.crypt", "decont.xml", "nu_e_dosar"}));
    EXPECT_EQ(ReadFile(dir.file("nu_e_dosar")), "un fisier");

    if (geteuid() == 0)
        return; // root may write into any folder whatever its permissions
    fs::create_directory(dir.file("ro"));
    WriteFile(dir.file("ro/decont.xml"), "abc");
    // The owner may still list and enter the folder but may not create entries in it.
    fs::permissions(dir.file("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    std::string out;
    EXPECT_FALSE(Encrypt(dir.file("ro/decont.xml"), out));
    // Write access is given back before ExpectError, because a failing ASSERT would return first
    // and leave a folder that the TempDir could not clean.
    fs::permissions(dir.file("ro"), fs::perms::owner_all);
    ExpectError("Fisierul criptat nu a putut fi deschis pentru scriere!");
}

TEST_F(TransferFile, AFullDiskLeavesNoHalfWrittenFile) {
    TempDir dir;
    const std::string plain = RandomBytes(20000, 9); // 180,000 bytes of transfer file
    WriteFile(dir.file("decont.xml"), plain);
    WriteFile(dir.file("decont.crypt"), "earlier transfer file");
    const std::string crypt = EncryptTransferData(plain);
    WriteFile(dir.file("12_345.crypt"), crypt);
    WriteFile(dir.file("12_345.xml"), "earlier plain file");
    std::string out;
    {
        // 16 KiB is below both outputs, 180000 and 20000 bytes, so each write fails part of the
        // way through. The block ends so that the limit is lifted before the files are read back.
        FileSizeLimit limit(16 * 1024);
        EXPECT_FALSE(Encrypt(dir.file("decont.xml"), out));
        EXPECT_FALSE(Decrypt(dir.file("12_345.crypt"), "xml", out));
    }
    ASSERT_EQ(errors.size(), 2u);
    // The text is a fixed line followed by the reason for the failed write.
    EXPECT_EQ(errors[0], "Fisierul criptat nu a putut fi scris!\nfisierul depaseste marimea permisa");
    EXPECT_EQ(errors[1],
              "Fisierul decriptat nu a putut fi scris!\nfisierul depaseste marimea permisa");
    EXPECT_EQ(ReadFile(dir.file("decont.crypt")), "earlier transfer file");
    EXPECT_EQ(ReadFile(dir.file("12_345.xml")), "earlier plain file");
    EXPECT_EQ(dir.entries(), (Names{"12_345.crypt", "12_345.xml", "decont.crypt", "decont.xml"}));
}

TEST_F(TransferFile, CipherErrorMessage) {
    TempDir dir;
    WriteFile(dir.file("decont.xml"), "abc");
    WriteFile(dir.file("12_345.crypt"), EncryptTransferData("abc"));
    std::string err;
    // An empty key makes the cipher fail. The text adds the cipher's own reason below a fixed
    // line, and the same line is used for both directions.
    EXPECT_FALSE(
        transfer_detail::EncryptFile(dir.file("decont.xml"), dir.file("decont.crypt"), "", err));
    EXPECT_EQ(err, "Eroare la criptarea datelor!\nIncorrect key length");
    EXPECT_FALSE(
        transfer_detail::DecryptFile(dir.file("12_345.crypt"), dir.file("12_345.xml"), "", err));
    EXPECT_EQ(err, "Eroare la criptarea datelor!\nIncorrect key length");
    // Neither output was created, and no temporary file is left.
    EXPECT_EQ(dir.entries(), (Names{"12_345.crypt", "decont.xml"}));
}

TEST_F(TransferFile, TheTextOfAFailureReplacesAnEarlierOneAndASuccessClearsIt) {
    TempDir dir;
    // err starts out non-empty, to show that a failure replaces its text rather than appending to
    // it.
    std::string out, err = "stale";
    EXPECT_FALSE(EncryptTransferFile(dir.file("lipsa.xml"), out, err));
    EXPECT_EQ(err, ReadFailure(dir.file("lipsa.xml")));
    EXPECT_EQ(out, dir.file("lipsa.crypt"));
    EXPECT_FALSE(DecryptTransferFile(dir.file("lipsa.crypt"), "xml", out, err));
    EXPECT_EQ(err, ReadFailure(dir.file("lipsa.crypt")));

    WriteFile(dir.file("ok.xml"), "abc");
    EXPECT_TRUE(EncryptTransferFile(dir.file("ok.xml"), out, err));
    EXPECT_TRUE(err.empty());
    EXPECT_EQ(ReadFile(out), EncryptTransferData("abc"));
    // Reset so that the next success is seen to clear the text.
    err = "stale";
    // out is both the source and the result of this call, as in SourceAndResultMayBeTheSameString.
    EXPECT_TRUE(DecryptTransferFile(out, "txt", out, err));
    EXPECT_TRUE(err.empty());
    EXPECT_EQ(out, dir.file("ok.txt"));
    EXPECT_EQ(ReadFile(dir.file("ok.txt")), "abc");
}

TEST_F(TransferFile, SourceAndResultMayBeTheSameString) {
    TempDir dir;
    WriteFile(dir.file("a.xml"), "abc");
    std::string path = dir.file("a.xml");
    ASSERT_TRUE(Encrypt(path, path));
    EXPECT_EQ(path, dir.file("a.crypt"));
    ASSERT_TRUE(Decrypt(path, "txt", path));
    EXPECT_EQ(path, dir.file("a.txt"));
    EXPECT_EQ(ReadFile(path), "abc");
}

// --- Writing through a temporary file --------------------------------------------------------

TEST_F(TransferFile, AnExistingOutputIsReplacedWhole) {
    TempDir dir;
    // The existing file is longer than the new one, so any bytes left from it would show in the
    // comparison below.
    WriteFile(dir.file("decont.crypt"), RandomBytes(100000, 3)); // longer than the new file
    fs::copy_file(DataFile("plain.bin"), dir.file("decont.xml"));
    std::string out;
    ASSERT_TRUE(Encrypt(dir.file("decont.xml"), out));
    EXPECT_EQ(ReadFile(out), ReadFile(DataFile("plain.crypt")));
    EXPECT_EQ(dir.entries(), (Names{"decont.crypt", "decont.xml"}));
}

TEST_F(TransferFile, ANewFileIsReadableByItsOwnerOnly) {
    // The deciphered file holds personal data, the transfer file can be deciphered with the
    // shipped tool: the usual mask (022) must not leave either readable by everyone.
    TempDir dir;
    // The mask is set explicitly so the result does not depend on the runner's mask. It is
    // restored before any ASSERT can return.
    const mode_t old = umask(022);
    WriteFile(dir.file("decont.xml"), "abc");
    WriteFile(dir.file("12_345.crypt"), EncryptTransferData("abc"));
    std::string crypt, plain;
    const bool ok = Encrypt(dir.file("decont.xml"), crypt) &&
                    Decrypt(dir.file("12_345.crypt"), "xml", plain);
    umask(old);
    ASSERT_TRUE(ok);
    for (const std::string& out : {crypt, plain}) {
        struct stat st {};
        ASSERT_EQ(stat(out.c_str(), &st), 0);
        // Only the owner's read and write bits may be set.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << out;
    }
}

TEST_F(TransferFile, AnOutputOntoItsOwnSourceIsRefused) {
    // "x.crypt" encrypts to "x.crypt", and decrypts to it with the extension "crypt": either
    // would replace the file being read, so the source is lost. Nothing is written.
    TempDir dir;
    const std::string plain = RandomBytes(100000, 4);
    WriteFile(dir.file("x.crypt"), plain);
    std::string out;
    EXPECT_FALSE(Encrypt(dir.file("x.crypt"), out));
    EXPECT_EQ(out, dir.file("x.crypt"));
    EXPECT_EQ(errors.back(), "Fisierul criptat nu poate inlocui chiar fisierul sursa!");
    EXPECT_FALSE(Decrypt(dir.file("x.crypt"), "crypt", out));
    EXPECT_EQ(errors.back(), "Fisierul decriptat nu poate inlocui chiar fisierul sursa!");
    EXPECT_EQ(errors.size(), 2u);
    // The 100000 bytes of the source are untouched after both refusals.
    EXPECT_EQ(ReadFile(dir.file("x.crypt")), plain);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"x.crypt"}));
}

TEST_F(TransferFile, AFileNameOfTheLongestLengthStillWorks) {
    TempDir dir;
    const std::string base(249, 'n'); // "<base>.crypt" is 255 bytes, the longest name allowed
    WriteFile(dir.file(base + ".xml"), "abc");
    std::string out;
    ASSERT_TRUE(Encrypt(dir.file(base + ".xml"), out));
    EXPECT_EQ(ReadFile(dir.file(base + ".crypt")), EncryptTransferData("abc"));
    // Only the source and its output remain; no temporary file is left.
    EXPECT_EQ(dir.entries().size(), 2u);
}

// A link or a write-protected file at the output's place stays as it is, and what it points to
// too: the call fails and says why.
TEST_F(TransferFile, ALinkOrAProtectedFileAtTheOutputIsNotReplaced) {
    TempDir dir;
    WriteFile(dir.file("decont.xml"), "abc");
    WriteFile(dir.file("altundeva"), "al altcuiva");
    // The output's place holds a link to another file; neither the link nor its target may change.
    fs::create_symlink(dir.file("altundeva"), dir.file("decont.crypt"));
    std::string out;
    EXPECT_FALSE(Encrypt(dir.file("decont.xml"), out));
    EXPECT_EQ(errors.back(), "Fisierul criptat nu a putut fi deschis pentru scriere!\nFisierul " +
                                 dir.file("decont.crypt") +
                                 " este o legatura simbolica si nu va fi inlocuit!");
    EXPECT_TRUE(fs::is_symlink(dir.file("decont.crypt")));
    EXPECT_EQ(ReadFile(dir.file("altundeva")), "al altcuiva");

    WriteFile(dir.file("12_345.crypt"), EncryptTransferData("nou"));
    WriteFile(dir.file("12_345.xml"), "vechi");
    // The existing output can be read by its owner and group but written by no one, which the call
    // must refuse to replace.
    fs::permissions(dir.file("12_345.xml"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(Decrypt(dir.file("12_345.crypt"), "xml", out));
    EXPECT_EQ(errors.back(), "Fisierul decriptat nu a putut fi deschis pentru scriere!\nFisierul " +
                                 dir.file("12_345.xml") +
                                 " este protejat la scriere si nu va fi inlocuit!");
    EXPECT_EQ(ReadFile(dir.file("12_345.xml")), "vechi");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"12_345.crypt", "12_345.xml", "altundeva",
                                                       "decont.crypt", "decont.xml"}));
    // Write access is restored so that the TempDir can remove the file.
    fs::permissions(dir.file("12_345.xml"), fs::perms::owner_all);
}
