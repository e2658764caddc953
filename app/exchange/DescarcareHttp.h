#pragma once
// One file fetched from the agency's web site into a local file: the program's URL-to-file
// download, without any window. A dead or stalled server cannot hold the program: the transfer
// gives up after a time without data, and the caller may cancel it through the progress
// callback. The local file is replaced only by a complete, successful download (an error page
// never takes its place).

#include "exchange/ProgresTransfer.h"

#include <string>

struct RezultatDescarcare {
    bool bOk = false;
    bool bAnulata = false;
    // Why the download failed, for the trace log; empty after a success.
    std::string strEroare;
    // When the local file could not take the download (a link, a protected file, a full disk),
    // the sentence for the user; empty when the failure was the network's.
    std::string strEroareLocala;
};

// Milliseconds without any data after which a download is given up.
inline constexpr int kTimeoutDescarcare = 30000;

// Blocks (running an event loop, so windows keep painting) until the download ends; succeeds
// when the whole body of a successful HTTP response has been written to strPath. A failure is
// also written to the trace log.
RezultatDescarcare DescarcaInFisier(const std::string& strUrl, const std::string& strPath,
                                    int iTimeoutMs = kTimeoutDescarcare,
                                    const ProgresTransfer& progres = {});
