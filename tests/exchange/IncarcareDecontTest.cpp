// The upload of a transfer file to a loopback server that records every byte it receives:
// the request byte for byte, the answer read by its length, what the user is told when the
// server does not confirm the upload, and every way the upload can fail without holding the
// program.

#include "exchange/gui/IncarcareDecont.h"

#include "RecordingServer.h"
#include "TestFiles.h"
#include "WorkFolder.h"
#include "gui/MessageBox.h"
#include "shell/VORTAPLApp.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

using testfiles::WriteFile;
using testhttp::RecordingServer;
using Mode = testhttp::RecordingServer::Mode;

namespace {

const std::string kBoundaryLine = "-----------------------------90721038027008\r\n";
const std::string kNeconfirmat =
    "Serverul KRENO nu a confirmat primirea decontului!\n\nRaspunsul serverului:\n";

// An HTTP answer whose length its headers announce.
QByteArray WithLength(const std::string& status, const std::string& body) {
    return QByteArray::fromStdString("HTTP/1.1 " + status + "\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\n\r\n" + body);
}

class UploadTest : public ::testing::Test {
protected:
    void SetUp() override { theApp().m_strHostName = "127.0.0.1"; }
    // A file of n bytes whose full path has exactly iPathLength characters.
    std::string FileAt(std::size_t iPathLength, std::size_t n) {
        const std::string folder = "/tmp/vortapl-upl-" + std::to_string(::getpid());
        std::filesystem::create_directories(folder);
        m_folder = folder;
        // Long paths are made of folders, a name having at most 255 bytes.
        std::string path = folder + "/";
        while (iPathLength - path.size() - 6 > 200) {
            path += std::string(199, 'd') + "/";
            std::filesystem::create_directories(path);
        }
        path += std::string(iPathLength - path.size() - 6, 'f') + ".crypt";
        std::string bytes(n, '\0');
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<char>(i * 7);
        WriteFile(path, bytes);
        return path;
    }
    void TearDown() override {
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }
    bool Upload(const std::string& path, RecordingServer& server, int iReplyMs = 120000,
                int iQuietMs = 5000) {
        UploadOptions o;
        o.iPort = server.Port();
        o.iReplyTimeoutMs = iReplyMs;
        o.iQuietMs = iQuietMs;
        return UploadSettlementFile(theApp().m_strHostName, path, nullptr, o);
    }

    testsupport::StartedApp s;
    platform::ScopedMessageRecorder rec;
    std::string m_folder;
};

} // namespace

TEST_F(UploadTest, TheRequestIsWrittenByteForByte) {
    const std::string path = FileAt(40, 900);
    ASSERT_EQ(path.size(), 40u);
    RecordingServer server("HTTP/1.1 200 OK\r\n\r\n<html><b>Fisier valid incarcat cu success</b>");
    EXPECT_TRUE(Upload(path, server));
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText();

    const std::string got = server.Received().toStdString();
    const std::string head =
        "POST /vortapl/incarca_fisiere_pe_server.php HTTP/1.1\r\nHost: VORTAPL\r\nConnection: "
        "Keep-Alive\r\nContent-Type: multipart/form-data; "
        "boundary=---------------------------90721038027008\r\nContent-Length: 1241\r\n\r\n";
    ASSERT_EQ(got.substr(0, head.size()), head);
    const std::string body = got.substr(head.size());
    EXPECT_EQ(body.size(), 1245u);
    const std::string expected =
        kBoundaryLine + "Content-Disposition: form-data; name=\"fisierSursa\"; filename=\"" + path +
        "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + testfiles::ReadFile(path) +
        "\r\n" + kBoundaryLine +
        "Content-Disposition: form-data; name=\"post\"\r\n\r\nsubmit\r\n\r\n"
        "-----------------------------90721038027008--\r\n\r\n";
    EXPECT_EQ(body, expected);
    EXPECT_EQ(UploadRequestHead(path, 900) + testfiles::ReadFile(path) + UploadRequestTrailer(),
              got);
}

TEST_F(UploadTest, AHeadLongerThanOnePieceArrivesWhole) {
    const std::string path = FileAt(1100, 50);
    ASSERT_EQ(path.size(), 1100u);
    RecordingServer server("Fisier valid incarcat cu success");
    EXPECT_TRUE(Upload(path, server));
    EXPECT_GT(UploadRequestHead(path, 50).size(), std::size_t(kUploadPiece));
    EXPECT_EQ(server.Received().toStdString(),
              UploadRequestHead(path, 50) + testfiles::ReadFile(path) + UploadRequestTrailer());
}

// Every answer but one holding the success sentence leaves the upload unconfirmed, and the
// user reads that, with what the server answered: its status line and the text of its page,
// markup left out and cut short, or what kind of answer it was.
TEST_F(UploadTest, OnlyTheSuccessSentenceCounts) {
    const std::string path = FileAt(40, 90);
    const std::string page =
        "<html><head><title>Eroare</title><style>p { color: red }</style></head><body>\n"
        "<h1>Eroare &amp; scuze</h1>\n<p>Baza de date   nu raspunde</p></body></html>";
    std::string noise;
    for (int i = 0; i < 64; ++i)
        noise += static_cast<char>(i * 37);
    std::string words;
    for (int i = 0; i < 100; ++i)
        words += "cuvant" + std::to_string(i) + " ";
    struct Case {
        QByteArray reply;
        Mode mode;
        std::string answer; // what the user is shown of the answer
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\n\r\nFisier invalid", Mode::AnswerAndClose,
         "HTTP/1.1 200 OK\nFisier invalid"},
        {WithLength("200 OK", "Fisier invalid"), Mode::AnswerAndKeepOpen,
         "HTTP/1.1 200 OK\nFisier invalid"},
        {WithLength("500 Internal Server Error", page), Mode::AnswerAndKeepOpen,
         "HTTP/1.1 500 Internal Server Error\nEroare Eroare & scuze Baza de date nu raspunde"},
        {"HTTP/1.1 500 Error", Mode::AnswerAndClose, "HTTP/1.1 500 Error"},
        {QByteArray::fromStdString(noise), Mode::AnswerAndClose, "(64 octeti care nu sunt text)"},
        {"Eroare la salvare", Mode::AnswerAndKeepOpen, "Eroare la salvare"},
        {WithLength("200 OK", words), Mode::AnswerAndKeepOpen,
         "HTTP/1.1 200 OK\n" + words.substr(0, 300) + "..."},
        {"", Mode::AnswerAndClose, "(niciun raspuns: serverul a inchis conexiunea)"},
        {"", Mode::CloseAfterHead, "(niciun raspuns: serverul a inchis conexiunea)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        rec.clear();
        RecordingServer server(c.reply, c.mode);
        EXPECT_FALSE(Upload(path, server, 10000, 300));
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_EQ(rec.lastText(), kNeconfirmat + c.answer);
        EXPECT_EQ(rec.messages().back().icon, platform::Icon::Error);
    }
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_NE(
        s.Folder()
            .ReadFile("vortapl.log")
            .find("[ERR][UploadSettlementFile] oo-->> raspunsul serverului nu confirma primirea: "
                  "HTTP/1.1 500 Error"),
        std::string::npos);
}

// The server is asked to keep the connection open, and may: the answer ends where its length
// says, and the upload is confirmed at once. The reply time-out is set far beyond the test's
// own limit, so an upload that waited for a close that does not come would never return.
TEST_F(UploadTest, TheAnswerEndsWhereItsLengthSaysNotWhenTheServerCloses) {
    const std::string path = FileAt(40, 90);
    const std::string ok = "<html><b>Fisier valid incarcat cu success</b></html>";
    const QByteArray cases[] = {
        WithLength("200 OK", ok),
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
        "11\r\n<html><b>Fisier v\r\n23\r\nalid incarcat cu success</b></html>\r\n0\r\n\r\n",
        "HTTP/1.1 100 Continue\r\n\r\n" + WithLength("200 OK", ok),
        // No length: the answer ends when the server falls silent.
        QByteArray::fromStdString("HTTP/1.1 200 OK\r\n\r\n" + ok),
    };
    for (const QByteArray& reply : cases) {
        SCOPED_TRACE(reply.toStdString());
        rec.clear();
        RecordingServer server(reply, Mode::AnswerAndKeepOpen);
        EXPECT_TRUE(Upload(path, server, 3600 * 1000, 300));
        EXPECT_TRUE(rec.messages().empty()) << rec.lastText();
    }
}

// The declared length counts the bytes sent: a folder name with diacritics takes more bytes
// than characters, and the body must still end exactly 4 bytes past the declared length.
TEST_F(UploadTest, ContentLengthCountsTheBytesOfANonAsciiPath) {
    testfiles::TempDir dir;
    const std::string folder = dir.file("home-\xC8\x9B\xC4\x83"); // "home-ță"
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/decont.crypt";
    WriteFile(path, std::string(90, '\x11'));
    RecordingServer server("HTTP/1.1 200 OK\r\n\r\nFisier valid incarcat cu success");
    EXPECT_TRUE(Upload(path, server));
    const std::string got = server.Received().toStdString();
    const std::size_t end = got.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos);
    const std::string lengthHeader = "Content-Length: ";
    const std::size_t at = got.find(lengthHeader);
    ASSERT_LT(at, end);
    const long long declared = std::stoll(got.substr(at + lengthHeader.size()));
    EXPECT_EQ(declared, 90 + static_cast<long long>(path.size()) + 301);
    EXPECT_EQ(got.size() - (end + 4), static_cast<std::size_t>(declared) + 4);
    EXPECT_NE(got.find("filename=\"" + path + "\""), std::string::npos);
}

TEST_F(UploadTest, FailuresSayWhatHappened) {
    const std::string path = FileAt(40, 90);
    theApp().m_strHostName = "nu-exista.invalid";
    RecordingServer server("x");
    EXPECT_FALSE(Upload(path, server));
    EXPECT_EQ(rec.lastText(), "Eroare la WinsockStart()!");
    EXPECT_EQ(rec.messages().back().icon, platform::Icon::Error);

    theApp().m_strHostName = "127.0.0.1";
    rec.clear();
    EXPECT_FALSE(Upload(path + ".lipsa", server));
    EXPECT_EQ(rec.lastText(), "Fisierul " + path + ".lipsa nu a putut fi deschis pentru citire!");
    EXPECT_EQ(rec.messages().back().caption, "VORTAPL");

    rec.clear();
    UploadOptions closed;
    {
        QTcpServer probe; // a port nobody listens on
        probe.listen(QHostAddress::LocalHost, 0);
        closed.iPort = probe.serverPort();
    }
    EXPECT_FALSE(UploadSettlementFile(theApp().m_strHostName, path, nullptr, closed));
    EXPECT_EQ(rec.lastText(), "Eroare la conectarea cu serverul KRENO!");

    rec.clear();
    RecordingServer silent("", true);
    EXPECT_FALSE(Upload(path, silent, 300));
    EXPECT_EQ(rec.lastText(),
              "Serverul KRENO nu a raspuns in timp util!\nVa rugam sa incercati mai tarziu.");
}

TEST_F(UploadTest, CancelStopsTheUploadAndSaysSo) {
    const std::string path = FileAt(40, 90);
    RecordingServer silent("", true);
    QTimer::singleShot(400, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w))
                p->cancel();
    });
    EXPECT_FALSE(Upload(path, silent));
    EXPECT_EQ(rec.lastText(), "Trimiterea decontului pe serverul KRENO a fost anulata!");
}
