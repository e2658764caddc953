/*
 * Downloads one file over HTTP behind a progress window that appears only after a short delay, and
 * keeps the whole outcome so the getters can explain a failure. DescarcaFisierKreno builds the
 * working-folder path and the agency's address from a file name, runs one such download, and picks
 * which failure, if any, to tell the user.
 */
#include "exchange/gui/DescarcareFisier.h"

#include "exchange/FisiereKreno.h"
#include "gui/FereastraProgres.h"
#include "gui/MessageBox.h"

#include <QFileInfo>

namespace {
// The progress window appears only for downloads that take noticeably long.
constexpr int kProgressDelayMs = 400;
} // namespace

CDescarcareFisier::CDescarcareFisier(QWidget* pParent, int iTimeoutMs)
    : m_pParent(pParent), m_iTimeoutMs(iTimeoutMs) {}

bool CDescarcareFisier::DownloadToFile(const std::string& strUrl, const std::string& strPath) {
    CFereastraProgres progres(
        m_pParent,
        QString("Se descarca %1 ...").arg(QFileInfo(QString::fromStdString(strPath)).fileName()),
        "&Renunt", Qt::ApplicationModal, kProgressDelayMs);
    // The full result is stored so that GetLastError, GetLocalError and WasCancelled describe this
    // same attempt after the call returns.
    m_rezultat = DescarcaInFisier(strUrl, strPath, m_iTimeoutMs, progres.Functie());
    progres.Inchide();
    return m_rezultat.bOk;
}

bool DescarcaFisierKreno(const ContextSchimb& ctx, QWidget* pParent, const std::string& strNume,
                         const std::string& strMesajRetea, std::string& strLocal) {
    strLocal = CaleInDirectorLucru(ctx.strDirector, strNume);
    // No timeout is passed here, so the default kTimeoutImplicit applies.
    CDescarcareFisier download(pParent);
    if (download.DownloadToFile(AdresaWebKreno(ctx.strAdresaWeb, strNume), strLocal))
        return true;
    // A local-file error is told first. A network failure gets the caller's sentence. A download
    // the user stopped is told nothing.
    if (!download.GetLocalError().empty())
        platform::ShowMessage(download.GetLocalError(), "VORTAPL", platform::Icon::Error);
    else if (!download.WasCancelled())
        platform::ShowMessage(strMesajRetea, "VORTAPL", platform::Icon::Error);
    return false;
}
