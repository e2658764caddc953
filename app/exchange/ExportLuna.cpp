/*
 * Turns a month's settlement into the agency's enciphered transfer file. DateExport starts from
 * the month's data and adds the employer's name, county code and valid properties in one read-only
 * logged database run. ExportaLuna names the document after the given time, builds and enciphers
 * it in memory, and writes only the transfer file, whole, through pagero::writeWholeFile.
 */
#include "exchange/ExportLuna.h"

#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/TraceLog.h"
#include "exchange/FoiDecont.h"
#include "exchange/TransferFile.h"
#include "month/Month.h"

#include "pagero/core/SafeFile.h"

#include <filesystem>

namespace {
const char* kSignature = "CVORTAPLDlg::OnExportExportanexe()";
} // namespace

bool DateExport(core::Database& db, const month::Month& m, DateDecont& d,
                std::string& strCodJudet, std::string& strError) {
    d = DateDinLuna(m);
    return core::RunLogged(
        db, kSignature,
        [&](core::Statement& st) {
            st.Execute("SELECT DENUMIRE, COD_JUDET FROM ATN_AGENTI WHERE CIF = ?", {d.strCIF});
            // A missing employer row is not an error here: the name and county code keep the
            // values they had before the query.
            if (st.Fetch()) {
                d.strDEN = st.GetText("DENUMIRE");
                strCodJudet = st.GetText("COD_JUDET");
            }
            // Only properties listed as VALID = 1 in ATN_PROPRIETATI_AGENTI are exported, in the
            // order the query returns them.
            st.Execute("SELECT PROPRIETATE, VALOARE FROM ATN_AGENTI_DETALII WHERE CIF = ? AND "
                       "PROPRIETATE IN (SELECT DENUMIRE FROM ATN_PROPRIETATI_AGENTI WHERE VALID "
                       "= 1)",
                       {d.strCIF});
            while (st.Fetch())
                d.proprietati.emplace_back(st.GetText("PROPRIETATE"), st.GetText("VALOARE"));
        },
        core::TransactionMode::ReadOnly, core::LockResolution::Wait, &strError);
}

bool ExportaLuna(core::Database& db, const month::Month& m, const std::string& strFolder,
                 const platform::DateTime& acum, std::string& strTransferPath,
                 std::string& strError) {
    DateDecont d;
    std::string strCodJudet;
    if (!DateExport(db, m, d, strCodJudet, strError))
        return false;
    // The name carries the time to the second, so a second export of the same month within the
    // same second gets the same name.
    const std::string strNume = NumeDocumentDecont(d.iAn, d.iLuna, d.strCIF, strCodJudet,
                                                   acum.year, acum.month, acum.day, acum.hour,
                                                   acum.minute, acum.second);
    const std::string strDocPath = (std::filesystem::path(strFolder) / strNume).string();
    std::string strDocument;
    if (!BuildDocumentDecont(d, strDocument, strError)) {
        core::WriteLog(std::string("[ERR][") + kSignature + "] oo-->> " + strError);
        return false;
    }
    // Only this derived path is written; nothing is ever written at strDocPath itself.
    strTransferPath = TransferPathFor(strDocPath);
    // Written private and whole, or not at all; the reason names the file.
    QString strWhy;
    // The encrypted file is nine times the document: it is written from where it was made,
    // not from a copy.
    const std::string strCriptat = EncryptTransferData(strDocument);
    // fromRawData wraps the bytes without a copy, which holds because strCriptat outlives the
    // call.
    if (!pagero::writeWholeFile(
            QString::fromStdString(strTransferPath),
            QByteArray::fromRawData(strCriptat.data(), static_cast<qsizetype>(strCriptat.size())),
            &strWhy)) {
        // The log gets the bare reason, while the user gets it after a sentence naming the
        // failure.
        core::WriteLog(std::string("[ERR][") + kSignature + "] oo-->> " + strWhy.toStdString());
        strError = "Fisierul criptat nu a putut fi scris!\n" + strWhy.toStdString();
        return false;
    }
    return true;
}
