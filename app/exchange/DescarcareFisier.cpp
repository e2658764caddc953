/*
 * Downloads one URL into a local file while a cancellable progress dialog is shown. The
 * destination is first checked by MotivDestinatieRefuzata and opened through pagero::SafeFile. The
 * request runs in a local QEventLoop whose readyRead handler streams data into the file, and whose
 * finished signal ends the loop. Afterwards the outcome is checked in a fixed order (cancel, write
 * failure, HTTP status, timeout, other network error) before the file is committed. m_strLastError
 * holds every failure's reason, and m_strLocalError holds one only when the local file was at
 * fault.
 */
#include "exchange/DescarcareFisier.h"

#include "core/TraceLog.h"
#include "exchange/FisierDestinatie.h"
#include "pagero/core/SafeFile.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProgressDialog>
#include <QUrl>

#include <memory>

namespace {
// The progress window appears only for downloads that take noticeably long.
constexpr int kProgressDelayMs = 400;
} // namespace

CDescarcareFisier::CDescarcareFisier(QWidget* pParent, int iTimeoutMs)
    : m_pParent(pParent), m_iTimeoutMs(iTimeoutMs) {}

bool CDescarcareFisier::DownloadToFile(const std::string& strUrl, const std::string& strPath) {
    // Reset on every call, so that a failure text from an earlier download never remains after
    // this one.
    m_strLastError.clear();
    m_strLocalError.clear();
    m_bCancelled = false;
    const auto fail = [&](const std::string& strWhy) {
        m_strLastError = strWhy;
        core::WriteLog("[ERR][CDescarcareFisier::DownloadToFile] oo-->> " + strUrl + ": " + strWhy);
        return false;
    };

    const QUrl url(QString::fromStdString(strUrl), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // Only http or https addresses with a host pass, so relative or file: addresses fail before
    // any local file is opened.
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return fail("adresa nu este valida");

    // The download replaces the local file by rename of a complete copy; a link there would
    // be followed by the copy, and a protected file replaced.
    m_strLocalError = MotivDestinatieRefuzata(strPath);
    if (!m_strLocalError.empty())
        return fail(m_strLocalError);
    pagero::SafeFile file(QString::fromStdString(strPath));
    // The local file could not be written: the user's sentence with its cause.
    const auto failWrite = [&] {
        m_strLocalError =
            "Fisierul " + strPath + " nu a putut fi scris!\n" + file.reason().toStdString();
        return fail("fisierul " + strPath + " nu poate fi scris: " + file.reason().toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        return failWrite();

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // When no data arrives for this long, Qt aborts the reply with OperationCanceledError, which
    // is reported as a timeout below.
    request.setTransferTimeout(m_iTimeoutMs);
    // Redirects are followed unless they lead from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);

    QProgressDialog progress(
        QString("Se descarca %1 ...").arg(QFileInfo(QString::fromStdString(strPath)).fileName()),
        "&Renunt", 0, 0, m_pParent);
    progress.setWindowTitle("VORTAPL");
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressDelayMs);
    // Without these, reaching the maximum would close or reset the dialog while bytes are still
    // arriving.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0); // starts the delay after which the window appears

    bool bWriteFailed = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray data = reply->readAll();
        // After the first short write, the reply is aborted and no later data is written, so the
        // file never holds a gap.
        if (!bWriteFailed && file.write(data) != data.size()) {
            bWriteFailed = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 iReceived, qint64 iTotal) {
                         // In kilobytes, so that files past 2 GB still fit the bar's int range.
                         if (iTotal > 0 && progress.maximum() != int(iTotal / 1024 + 1))
                             progress.setMaximum(int(iTotal / 1024 + 1));
                         // Example: 5,000,000 bytes give a maximum of 4882 + 1 = 4883. The +1
                         // keeps files under 1 KB at a maximum of 1.
                         if (progress.maximum() > 0)
                             progress.setValue(int(iReceived / 1024));
                     });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        m_bCancelled = true;
        // abort finishes the reply, so the loop ends through the finished signal as usual.
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();

    // Declared after manager, so the reply is deleted here before the manager goes out of scope.
    const std::unique_ptr<QNetworkReply> owned(reply);
    // Data still buffered when finished fired has not passed through readyRead.
    if (reply->bytesAvailable() > 0 && !bWriteFailed) {
        const QByteArray rest = reply->readAll();
        bWriteFailed = file.write(rest) != rest.size();
    }
    progress.reset();
    progress.hide();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Cancel is checked first: the abort it causes also yields OperationCanceledError, which would
    // otherwise read as a timeout.
    if (m_bCancelled)
        return fail("descarcare anulata");
    if (bWriteFailed)
        return failWrite();
    // An error page, such as a 404, fails here although its body was written, so it is never
    // committed. No status at all falls through to the network error checks.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return fail("serverul a raspuns " + status.toString().toStdString());
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return fail("serverul nu a trimis date timp de " + std::to_string(m_iTimeoutMs) + " ms");
    if (reply->error() != QNetworkReply::NoError)
        return fail(reply->errorString().toStdString());
    if (!file.commit())
        return failWrite();
    return true;
}
