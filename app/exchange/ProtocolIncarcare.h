#pragma once
// The upload of a settlement's transfer file to the agency's server (option HOSTNAME, port
// 80), without any window: one multipart POST written byte for byte as the server expects
// it, and the server's answer (RaspunsServer.h), which confirms the upload only when it holds
// the sentence "Fisier valid incarcat cu success".
//
// Unlike a bare blocking socket, the upload cannot hold the program: connecting gives up after
// a time, so does a server that stops answering, and the caller may cancel through the progress
// callback. The answer is read as far as its headers announce and the connection then closed,
// whether or not the server would keep it open.

#include "exchange/ProgresTransfer.h"

#include <string>

class QHostAddress;

// Items 1..10 of the request, up to the file's bytes; Content-Length is L + P + 301 with L
// the file's size and P the length of its path in bytes (as the path is sent, in UTF-8).
std::string UploadRequestHead(const std::string& strPath, long long iFileSize);
// Items 11..16, after the file's bytes.
std::string UploadRequestTrailer();
// The request cut into the pieces it is sent in: at most 1024 bytes each.
constexpr int kUploadPiece = 1024;

// 0 with the first IPv4 address of the host, 2 when the name cannot be resolved.
int ResolveServerAddress(const std::string& strHost, QHostAddress& address);

struct UploadOptions {
    int iPort = 80; // unless HOSTNAME names one ("host:port")
    int iConnectTimeoutMs = 30000;
    int iReplyTimeoutMs = 120000; // without any byte from the server
    // Once an answer whose length its headers do not announce has begun: the silence after
    // which it counts as complete.
    int iQuietMs = 5000;
};

struct RezultatIncarcare {
    enum class Stare {
        Confirmata,     // the server confirmed the upload
        Neconfirmata,   // it answered (or closed) without confirming it
        FaraRaspuns,    // no byte of an answer in time
        Anulata,        // the user stopped it
        ServerNegasit,  // HOSTNAME cannot be resolved
        FisierIlizibil, // the transfer file cannot be read
        Conectare,      // no connection to the server
        Trimitere       // the request could not be sent whole
    };
    Stare stare = Stare::Neconfirmata;
    // What the user is told; empty when confirmed.
    std::string strMesaj;
    // Every byte the server sent.
    std::string strRaspuns;
};

// Sends the transfer file strPath to strHostName ("host" or "host:port"); blocks (running an
// event loop, so windows keep painting) until the upload ends. Failures and what the server
// answered are also written to the trace log.
RezultatIncarcare IncarcaDecont(const std::string& strPath, const std::string& strHostName,
                                const UploadOptions& options = {},
                                const ProgresTransfer& progres = {});
