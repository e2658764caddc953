#pragma once
// One file fetched from the agency's web site into a local file (DescarcareHttp.h), waited on
// with a progress window the user can stop it from.

#include "exchange/DescarcareHttp.h"
#include "exchange/gui/ContextSchimb.h"

#include <string>

class QWidget;

class CDescarcareFisier {
public:
    // Milliseconds without any data after which a download is given up.
    static constexpr int kTimeoutImplicit = kTimeoutDescarcare;

    explicit CDescarcareFisier(QWidget* pParent = nullptr, int iTimeoutMs = kTimeoutImplicit);

    // Blocks (the window keeps painting) until the download ends; true when the whole body of
    // a successful HTTP response has been written to strPath.
    bool DownloadToFile(const std::string& strUrl, const std::string& strPath);

    // Why the last download failed, for the trace log; empty after a success.
    const std::string& GetLastError() const { return m_rezultat.strEroare; }
    // When the local file could not take the download (a link, a protected file, a full
    // disk), the sentence for the user; empty when the failure was the network's.
    const std::string& GetLocalError() const { return m_rezultat.strEroareLocala; }
    bool WasCancelled() const { return m_rezultat.bAnulata; }

private:
    QWidget* m_pParent;
    int m_iTimeoutMs;
    RezultatDescarcare m_rezultat;
};

// Downloads the agency's file strNume of the default employer from "dump_date_angajator/" of
// its site (option ADRESA_WEB) into the working folder, whose path strLocal receives. A
// failure is told: why the local file could not take it, else strMesajRetea (nothing when the
// user stopped the download).
bool DescarcaFisierKreno(const ContextSchimb& ctx, QWidget* pParent, const std::string& strNume,
                         const std::string& strMesajRetea, std::string& strLocal);
