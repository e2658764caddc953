/*
 * Uploads a settlement file as one multipart POST and reports the outcome as a RezultatIncarcare,
 * with its message, instead of showing anything. IncarcaDecont resolves the host, reads the file,
 * connects and writes the request, then feeds every received byte into a CRaspunsServer, so the
 * wait ends as soon as the answer is complete. WaitFor runs a nested event loop and asks continua
 * whether to go on. Its time limit is a function, so it can shorten once an answer of unknown
 * length begins. The outcome is then chosen from the answer, the time-out and any unsent bytes, in
 * a fixed order.
 */
#include "exchange/ProtocolIncarcare.h"

#include "core/TraceLog.h"
#include "exchange/RaspunsServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Shared by the head and the trailer, which must both use exactly this text.
const char* kBoundary = "---------------------------90721038027008";
// Prefix of every failure line written to the trace log.
const char* kSemnatura = "[ERR][UploadSettlementFile] oo-->> ";
// How often the caller hears from an upload that only waits.
constexpr int kTickMs = 50;

using Stare = RezultatIncarcare::Stare;

RezultatIncarcare Rezultat(Stare stare, std::string strMesaj) {
    RezultatIncarcare r;
    r.stare = stare;
    r.strMesaj = std::move(strMesaj);
    return r;
}

// Gata means done() held, TimpExpirat means idle passed the limit, and Anulata means continua
// returned false.
enum class Asteptare { Gata, TimpExpirat, Anulata };

// Runs the event loop until done() holds, the time since idle was last restarted passes
// limitMs(), or the caller cancels.
Asteptare WaitFor(QTcpSocket& socket, const std::function<bool()>& done,
                  const std::function<int()>& limitMs, QElapsedTimer& idle,
                  const std::function<bool()>& continua) {
    // The timer and every socket signal wake the loop, so cancel and the limit are rechecked at
    // least every kTickMs. limitMs is called afresh on each pass, and cancel is tested before the
    // time-out, so cancel wins when both hold.
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::stateChanged, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    tick.start();
    while (!done()) {
        if (!continua())
            return Asteptare::Anulata;
        if (idle.elapsed() > limitMs())
            return Asteptare::TimpExpirat;
        loop.exec();
    }
    return Asteptare::Gata;
}

} // namespace

// Example: the path "a/ă.txt" is 8 bytes, since ă takes two bytes in UTF-8; with a 1000-byte file,
// Content-Length is 1000 + 8 + 301 = 1309.
std::string UploadRequestHead(const std::string& strPath, long long iFileSize) {
    // The path travels as its UTF-8 bytes, so the length counts bytes, not characters.
    const long long P = static_cast<long long>(strPath.size());
    std::string h;
    h += "POST /vortapl/incarca_fisiere_pe_server.php HTTP/1.1\r\n";
    h += "Host: VORTAPL\r\n";
    h += "Connection: Keep-Alive\r\n";
    h += std::string("Content-Type: multipart/form-data; boundary=") + kBoundary + "\r\n";
    h += "Content-Length: " + std::to_string(iFileSize + P + 301) + "\r\n";
    h += "\r\n";
    h += std::string("--") + kBoundary + "\r\n";
    h += "Content-Disposition: form-data; name=\"fisierSursa\"; filename=\"" + strPath + "\"\r\n";
    h += "Content-Type: application/octet-stream\r\n";
    h += "\r\n";
    return h;
}

std::string UploadRequestTrailer() {
    std::string t;
    // This CRLF ends the file part before the post field and the closing boundary.
    t += "\r\n";
    t += std::string("--") + kBoundary + "\r\n";
    t += "Content-Disposition: form-data; name=\"post\"\r\n";
    t += "\r\n";
    t += "submit\r\n\r\n";
    t += std::string("--") + kBoundary + "--\r\n\r\n";
    return t;
}

// A blocking lookup that accepts only an IPv4 address, the first one listed; anything else counts
// as not found.
int ResolveServerAddress(const std::string& strHost, QHostAddress& address) {
    const QHostInfo info = QHostInfo::fromName(QString::fromStdString(strHost));
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            address = a;
            return 0;
        }
    core::WriteLog("Eroare gethostbyname()");
    return 2;
}

RezultatIncarcare IncarcaDecont(const std::string& strPath, const std::string& strHostName,
                                const UploadOptions& options, const ProgresTransfer& progres) {
    // HOSTNAME names the host; "host:port" reaches a server on another port than 80.
    std::string strHost = strHostName;
    int iPort = options.iPort;
    // For "server:8080" the port becomes 8080 and the host "server"; the suffix must be 1 to 5
    // digits, otherwise the name stays as given.
    const std::size_t colon = strHost.rfind(':');
    if (colon != std::string::npos && colon + 1 < strHost.size() &&
        strHost.find_first_not_of("0123456789", colon + 1) == std::string::npos &&
        strHost.size() - colon <= 6) {
        iPort = std::stoi(strHost.substr(colon + 1));
        strHost.resize(colon);
    }
    QHostAddress address;
    if (ResolveServerAddress(strHost, address) != 0)
        return Rezultat(Stare::ServerNegasit, "Eroare la WinsockStart()!");
    QFile file(QString::fromStdString(strPath));
    if (!file.open(QIODevice::ReadOnly))
        return Rezultat(Stare::FisierIlizibil,
                        "Fisierul " + strPath + " nu a putut fi deschis pentru citire!");
    const QByteArray data = file.readAll();
    file.close();
    const std::string head = UploadRequestHead(strPath, data.size());
    const std::string trailer = UploadRequestTrailer();
    // The whole request's size, reported to the callback as iTotal.
    const qint64 iTotal = static_cast<qint64>(head.size() + trailer.size()) + data.size();

    QTcpSocket socket;
    QElapsedTimer idle;
    idle.start();
    // Stays 0 while connecting; during the reply wait it is set from the bytes still pending.
    qint64 iSent = 0;
    // Without a callback the upload never cancels; with one, the callback is asked on every pass
    // of a wait, at least every kTickMs.
    const auto continua = [&] { return !progres || progres(iSent, iTotal); };
    // Aborts the socket, logs the cancel and returns Anulata with the message for the user.
    const auto anulata = [&] {
        socket.abort();
        core::WriteLog(std::string(kSemnatura) + "anulat de utilizator");
        return Rezultat(Stare::Anulata, "Trimiterea decontului pe serverul KRENO a fost anulata!");
    };

    socket.connectToHost(address, static_cast<quint16>(iPort));
    Asteptare w = WaitFor(
        socket,
        [&] {
            return socket.state() == QAbstractSocket::ConnectedState ||
                   socket.state() == QAbstractSocket::UnconnectedState;
        },
        [&] { return options.iConnectTimeoutMs; }, idle, continua);
    if (w == Asteptare::Anulata)
        return anulata();
    // A refused connection ends the wait in UnconnectedState and arrives here just like a
    // time-out.
    if (w == Asteptare::TimpExpirat || socket.state() != QAbstractSocket::ConnectedState) {
        socket.abort();
        return Rezultat(Stare::Conectare, "Eroare la conectarea cu serverul KRENO!");
    }

    // Head, file and trailer: the socket sends them in order; the head and the trailer are
    // handed over in pieces of at most 1024 bytes, the file at once.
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
    if (!send(head.data(), static_cast<qint64>(head.size())))
        return Rezultat(Stare::Trimitere, "Eroare la trimiterea datelor pe serverul KRENO![1]");
    if (socket.write(data) != data.size())
        return Rezultat(Stare::Trimitere, "Eroare la trimiterea datelor pe serverul KRENO![2]");
    if (!send(trailer.data(), static_cast<qint64>(trailer.size())))
        return Rezultat(Stare::Trimitere, "Eroare la trimiterea datelor pe serverul KRENO![3]");

    CRaspunsServer raspuns;
    qint64 iLastPending = socket.bytesToWrite();
    // Restarted so that the reply limit counts from the end of writing, not from the start of the
    // connection.
    idle.restart();
    // Ends when the parser holds a complete answer or the server closes. Before any byte arrives,
    // or when the length is announced or the body is chunked, the limit is iReplyTimeoutMs. Once
    // an answer of unknown length has begun, the limit is iQuietMs, so 5000 ms of silence ends it.
    // Every change in pending bytes and every read restarts idle.
    w = WaitFor(
        socket,
        [&] {
            const qint64 pending = socket.bytesToWrite();
            if (pending != iLastPending) {
                iLastPending = pending;
                idle.restart();
            }
            iSent = iTotal - pending;
            if (socket.bytesAvailable() > 0) {
                const QByteArray got = socket.readAll();
                raspuns.Adauga(std::string_view(got.constData(), std::size_t(got.size())));
                idle.restart();
            }
            return raspuns.Complet() || socket.state() == QAbstractSocket::UnconnectedState;
        },
        [&] {
            // An answer without an announced length ends when the server falls silent.
            return raspuns.Octeti().empty() || raspuns.LungimeAnuntata() ? options.iReplyTimeoutMs
                                                                         : options.iQuietMs;
        },
        idle, continua);
    if (w == Asteptare::Anulata)
        return anulata();
    // Adds the bytes that arrived after the last check before the answer is judged.
    const QByteArray rest = socket.readAll();
    raspuns.Adauga(std::string_view(rest.constData(), std::size_t(rest.size())));
    // Taken before disconnecting: bytes still pending at this point mean the server closed before
    // reading the whole request.
    const bool bNetrimis = socket.bytesToWrite() > 0;
    // The connection is ended even when the server would keep it open.
    socket.disconnectFromHost();

    RezultatIncarcare r;
    r.strRaspuns = raspuns.Octeti();
    // Confirmation is checked first, so a confirming answer counts even after a time-out or with
    // bytes left unsent.
    if (raspuns.Confirmat()) {
        r.stare = Stare::Confirmata;
        core::WriteLog("UploadSettlementFile: raspunsul serverului confirma primirea");
        return r;
    }
    // Only a time-out with no byte at all gives FaraRaspuns; a time-out after a partial answer
    // falls through to Neconfirmata.
    if (raspuns.Octeti().empty() && w == Asteptare::TimpExpirat) {
        // abort drops at once whatever disconnectFromHost was still waiting to write.
        socket.abort();
        core::WriteLog(std::string(kSemnatura) + "serverul nu a raspuns");
        r.stare = Stare::FaraRaspuns;
        r.strMesaj = "Serverul KRENO nu a raspuns in timp util!\nVa rugam sa incercati mai tarziu.";
        return r;
    }
    if (raspuns.Octeti().empty() && bNetrimis) {
        // Closed before taking the whole request, and without a word.
        core::WriteLog(std::string(kSemnatura) + "conexiunea s-a inchis in timpul trimiterii");
        r.stare = Stare::Trimitere;
        r.strMesaj = "Eroare la trimiterea datelor pe serverul KRENO![3]";
        return r;
    }
    // Also reached when the server closed in silence after taking the whole request; the
    // description then states that no answer came.
    const std::string strDescriere = DescriereRaspuns(raspuns);
    core::WriteLog(std::string(kSemnatura) +
                   "raspunsul serverului nu confirma primirea: " + strDescriere);
    r.stare = Stare::Neconfirmata;
    r.strMesaj = "Serverul KRENO nu a confirmat primirea decontului!\n\nRaspunsul serverului:\n" +
                 strDescriere;
    return r;
}
