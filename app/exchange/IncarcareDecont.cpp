/*
 * Uploads a settlement file to the agency's server while a modal progress dialog runs.
 * UploadSettlementFile resolves the host, reads the whole file, wraps it between the multipart
 * head and trailer, connects a QTcpSocket and writes everything. It then waits until the server
 * closes the connection and counts the upload as done only if the reply contains kSuccess. Both
 * waits go through WaitFor, which spins a nested event loop and shares one QElapsedTimer with the
 * caller, so a wait ends on idleness rather than on total time. Every failure is shown in a
 * message box and gives false.
 */
#include "exchange/IncarcareDecont.h"

#include "shell/VORTAPLApp.h"
#include "gui/MessageBox.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QProgressDialog>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The same boundary opens the file part in the head and both the form field and the closing marker
// in the trailer, so all of them must use identical text.
const char* kBoundary = "---------------------------90721038027008";
// The upload counts as accepted only when these exact bytes appear somewhere in the reply.
const char* kSuccess = "Fisier valid incarcat cu success";

void Eroare(const std::string& strText) {
    platform::ShowMessage(strText, "VORTAPL", platform::Icon::Error);
}

// Runs the event loop until done() holds, the time since the last progress passes iLimitMs,
// or the user cancels. Returns 0 when done, 1 on time-out, 2 on cancel.
int WaitFor(QTcpSocket& socket, QProgressDialog& progress, const std::function<bool()>& done,
            int iLimitMs, QElapsedTimer& idle) {
    // The loop quits on every socket signal and, through the timer, at least every 50 ms, so
    // done(), the cancel button and the time limit are checked again at least that often.
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::stateChanged, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    tick.start();
    while (!done()) {
        if (progress.wasCanceled())
            return 2;
        // idle is never restarted here; when done() restarts it, a slow transfer that keeps moving
        // does not time out.
        if (idle.elapsed() > iLimitMs)
            return 1;
        loop.exec();
    }
    return 0;
}

} // namespace

std::string UploadRequestHead(const std::string& strPath, long long iFileSize) {
    // P counts the path's characters as QString decodes it from UTF-8, in UTF-16 units. With a
    // 1000-byte file and a 20-character ASCII path, Content-Length is 1000 + 20 + 301 = 1321.
    const long long P = QString::fromStdString(strPath).size();
    std::string h;
    h += "POST /vortapl/incarca_fisiere_pe_server.php HTTP/1.1\r\n";
    // The Host header carries a fixed text, not the name that was resolved.
    h += "Host: VORTAPL\r\n";
    h += "Connection: Keep-Alive\r\n";
    h += std::string("Content-Type: multipart/form-data; boundary=") + kBoundary + "\r\n";
    h += "Content-Length: " + std::to_string(iFileSize + P + 301) + "\r\n";
    h += "\r\n";
    h += std::string("--") + kBoundary + "\r\n";
    h += "Content-Disposition: form-data; name=\"fisierSursa\"; filename=\"" + strPath + "\"\r\n";
    h += "Content-Type: application/octet-stream\r\n";
    // The blank line ends the part's headers, so the file's bytes follow the head directly.
    h += "\r\n";
    return h;
}

std::string UploadRequestTrailer() {
    std::string t;
    // This CRLF closes the file part; a second form field named post with the value submit
    // follows, then the closing boundary marked by its trailing "--".
    t += "\r\n";
    t += std::string("--") + kBoundary + "\r\n";
    t += "Content-Disposition: form-data; name=\"post\"\r\n";
    t += "\r\n";
    t += "submit\r\n\r\n";
    t += std::string("--") + kBoundary + "--\r\n\r\n";
    return t;
}

// Blocks until the lookup ends and takes the first IPv4 address listed; a host with only IPv6
// addresses gives 2, the same as an unknown name.
int ResolveServerAddress(const std::string& strHost, QHostAddress& address) {
    const QHostInfo info = QHostInfo::fromName(QString::fromStdString(strHost));
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            address = a;
            return 0;
        }
    theApp().WriteLog("Eroare gethostbyname()");
    return 2;
}

bool UploadSettlementFile(const std::string& strPath, QWidget* pParent,
                          const UploadOptions& options) {
    CVORTAPLApp& app = theApp();
    // HOSTNAME names the host; "host:port" reaches a server on another port than 80.
    std::string strHost = app.m_strHostName;
    int iPort = options.iPort;
    // For "server:8080" the colon is at index 6, only digits follow and 5 characters remain, so
    // the port becomes 8080 and the host "server". The suffix may have at most 5 digits, and a
    // trailing colon with nothing after it leaves the name unchanged.
    const std::size_t colon = strHost.rfind(':');
    if (colon != std::string::npos && colon + 1 < strHost.size() &&
        strHost.find_first_not_of("0123456789", colon + 1) == std::string::npos &&
        strHost.size() - colon <= 6) {
        iPort = std::stoi(strHost.substr(colon + 1));
        strHost.resize(colon);
    }
    QHostAddress address;
    if (ResolveServerAddress(strHost, address) != 0) {
        Eroare("Eroare la WinsockStart()!");
        return false;
    }
    QFile file(QString::fromStdString(strPath));
    if (!file.open(QIODevice::ReadOnly)) {
        platform::ShowMessage("Fisierul " + strPath + " nu a putut fi deschis pentru citire!",
                              "VORTAPL", platform::Icon::None);
        return false;
    }
    // The whole file is held in memory, and its size goes into Content-Length.
    const QByteArray data = file.readAll();
    file.close();
    const std::string head = UploadRequestHead(strPath, data.size());
    const std::string trailer = UploadRequestTrailer();

    QProgressDialog progress("Se trimite decontul pe serverul KRENO...", "Renunta", 0, 100,
                             pParent);
    progress.setWindowTitle("VORTAPL");
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only after 300 ms. Because it neither closes nor resets itself, it stays
    // at 100 until it is destroyed on return, and wasCanceled keeps its answer.
    progress.setMinimumDuration(300);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    QTcpSocket socket;
    QElapsedTimer idle;
    // Started before connecting, this timer measures the connect limit and is then reused by the
    // reply wait.
    idle.start();
    const auto cancelled = [&] {
        socket.abort();
        app.WriteLog("[ERR][UploadSettlementFile] oo-->> anulat de utilizator");
        platform::ShowMessage("Trimiterea decontului pe serverul KRENO a fost anulata!", "VORTAPL",
                              platform::Icon::Information);
        return false;
    };

    // Connecting is asynchronous; a refused or failed attempt ends in UnconnectedState, which also
    // ends the wait.
    socket.connectToHost(address, static_cast<quint16>(iPort));
    int w = WaitFor(
        socket, progress,
        [&] {
            return socket.state() == QAbstractSocket::ConnectedState ||
                   socket.state() == QAbstractSocket::UnconnectedState;
        },
        options.iConnectTimeoutMs, idle);
    if (w == 2)
        return cancelled();
    if (w == 1 || socket.state() != QAbstractSocket::ConnectedState) {
        socket.abort();
        Eroare("Eroare la conectarea cu serverul KRENO!");
        return false;
    }

    // Head, file and trailer: the socket sends them in order; the head and the trailer are
    // handed over in pieces of at most 1024 bytes, the file at once.
    const qint64 iTotal = static_cast<qint64>(head.size() + trailer.size()) + data.size();
    // write only queues bytes in Qt's buffer and returns how many it took; any shortfall or -1
    // counts as failure. The bytes actually leave during the event loop of the next wait.
    const auto send = [&](const char* p, qint64 n) {
        while (n > 0) {
            const qint64 piece = std::min<qint64>(n, kUploadPiece);
            if (socket.write(p, piece) != piece)
                return false;
            p += piece;
            n -= piece;
        }
        return true;
    };
    if (!send(head.data(), static_cast<qint64>(head.size()))) {
        Eroare("Eroare la trimiterea datelor pe serverul KRENO![1]");
        return false;
    }
    if (socket.write(data) != data.size()) {
        Eroare("Eroare la trimiterea datelor pe serverul KRENO![2]");
        return false;
    }
    if (!send(trailer.data(), static_cast<qint64>(trailer.size()))) {
        Eroare("Eroare la trimiterea datelor pe serverul KRENO![3]");
        return false;
    }

    QByteArray reply;
    qint64 iLastPending = socket.bytesToWrite();
    // This wait ends only when the server closes the connection. Its time limit counts from the
    // last change in pending bytes or the last bytes received.
    w = WaitFor(
        socket, progress,
        [&] {
            const qint64 pending = socket.bytesToWrite();
            if (pending != iLastPending) {
                iLastPending = pending;
                idle.restart();
            }
            // Progress shows the share already written: with iTotal 2000 and 500 bytes pending it
            // shows 75. The max keeps the divisor at least 1.
            progress.setValue(
                static_cast<int>(100 * (iTotal - pending) / std::max<qint64>(1, iTotal)));
            if (socket.bytesAvailable() > 0) {
                reply += socket.readAll();
                idle.restart();
            }
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        options.iReplyTimeoutMs, idle);
    // Collects the bytes that arrived after the last check made by done().
    reply += socket.readAll();
    if (w == 2)
        return cancelled();
    if (w == 1) {
        socket.abort();
        app.WriteLog("[ERR][UploadSettlementFile] oo-->> serverul nu a raspuns");
        Eroare("Serverul KRENO nu a raspuns in timp util!\nVa rugam sa incercati mai tarziu.");
        return false;
    }
    if (socket.bytesToWrite() > 0) { // closed before taking the whole request
        Eroare("Eroare la trimiterea datelor pe serverul KRENO![3]");
        return false;
    }
    socket.close();
    // The reply's headers are not parsed; only the presence of kSuccess decides the result.
    const bool ok = reply.contains(kSuccess);
    app.WriteLog(std::string("UploadSettlementFile: raspunsul serverului ") +
                 (ok ? "confirma primirea" : "nu confirma primirea"));
    return ok;
}
