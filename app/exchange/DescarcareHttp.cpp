/*
 * Fetches one URL into a local file without a window and returns the outcome in a
 * RezultatDescarcare. The flow matches CDescarcareFisier::DownloadToFile: destination check,
 * SafeFile, streaming writes in a local event loop, then the same ordered checks before commit.
 * Progress reaches the caller's callback on each downloadProgress and also every kTickMs from a
 * timer, so a caller can cancel while the server sends nothing. A false answer from the callback
 * aborts the reply and sets bAnulata.
 */
#include "exchange/DescarcareHttp.h"

#include "core/TraceLog.h"
#include "exchange/FisierDestinatie.h"
#include "pagero/core/SafeFile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {
// How often the caller hears from a download that only waits.
constexpr int kTickMs = 50;
} // namespace

RezultatDescarcare DescarcaInFisier(const std::string& strUrl, const std::string& strPath,
                                    int iTimeoutMs, const ProgresTransfer& progres) {
    RezultatDescarcare r;
    const auto fail = [&](const std::string& strWhy) {
        r.strEroare = strWhy;
        core::WriteLog("[ERR][CDescarcareFisier::DownloadToFile] oo-->> " + strUrl + ": " + strWhy);
        return r;
    };

    const QUrl url(QString::fromStdString(strUrl), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return fail("adresa nu este valida");

    // The download replaces the local file by rename of a complete copy; a link there would
    // be followed by the copy, and a protected file replaced.
    r.strEroareLocala = MotivDestinatieRefuzata(strPath);
    if (!r.strEroareLocala.empty())
        return fail(r.strEroareLocala);
    pagero::SafeFile file(QString::fromStdString(strPath));
    // The local file could not be written: the user's sentence with its cause.
    const auto failWrite = [&] {
        r.strEroareLocala =
            "Fisierul " + strPath + " nu a putut fi scris!\n" + file.reason().toStdString();
        return fail("fisierul " + strPath + " nu poate fi scris: " + file.reason().toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        return failWrite();

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(iTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // Owned from the start, and declared after manager, so it is deleted before the manager.
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));

    bool bWriteFailed = false;
    qint64 iReceived = 0, iTotal = 0;
    QEventLoop loop;
    const auto tell = [&] {
        // Not called again once cancelled or finished, so a false answer aborts exactly once.
        if (progres && !r.bAnulata && reply->isRunning() && !progres(iReceived, iTotal)) {
            r.bAnulata = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray data = reply->readAll();
        if (!bWriteFailed && file.write(data) != data.size()) {
            bWriteFailed = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 iDone, qint64 iAll) {
                         iReceived = iDone;
                         // An unknown total, which Qt reports as -1, reaches the caller as 0.
                         iTotal = iAll > 0 ? iAll : 0;
                         tell();
                     });
    QTimer tick;
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, tell);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    tick.start();
    // Asked once before the loop, so the caller can cancel at once. If that abort has already
    // ended the reply, the loop is skipped rather than left waiting.
    tell();
    if (reply->isRunning())
        loop.exec();
    tick.stop();

    if (reply->bytesAvailable() > 0 && !bWriteFailed) {
        const QByteArray rest = reply->readAll();
        bWriteFailed = file.write(rest) != rest.size();
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Checked before the error code, since a cancel also yields OperationCanceledError, which
    // would otherwise read as a timeout.
    if (r.bAnulata)
        return fail("descarcare anulata");
    if (bWriteFailed)
        return failWrite();
    // A non-2xx answer fails even with its body written, so the local file is not replaced by an
    // error page.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return fail("serverul a raspuns " + status.toString().toStdString());
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return fail("serverul nu a trimis date timp de " + std::to_string(iTimeoutMs) + " ms");
    if (reply->error() != QNetworkReply::NoError)
        return fail(reply->errorString().toStdString());
    if (!file.commit())
        return failWrite();
    r.bOk = true;
    return r;
}
