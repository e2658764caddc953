/*
 * Runs a caller's statements under the program's error handling. RunLogged owns a whole
 * transaction from start to commit. RunPartLogged runs one step inside a transaction the caller
 * keeps. Both trace the raw engine text with the signature and report a readable message through
 * *pError.
 */
#include "core/DbOperation.h"

#include "core/MesajEroareBD.h"
#include "core/TraceLog.h"

namespace core {
std::string ErrorLine(const std::string& strSignature, const std::string& strText) {
    return "[ERR][" + strSignature + "] oo-->> " + strText;
}

bool RunLogged(Database& db, const std::string& strSignature,
               const std::function<void(Statement&)>& fn, TransactionMode mode, LockResolution lock,
               std::string* pError) {
    // The transaction is built outside the try so the catch can still roll it back.
    Transaction tr(db, mode, lock);
    try {
        tr.Start();
        Statement st(tr);
        fn(st);
        tr.Commit();
        return true;
    } catch (const std::exception& e) {
        // Rollback errors are swallowed so that the first error is the one logged and reported.
        try {
            tr.Rollback();
        } catch (...) {
        }
        WriteLog(ErrorLine(strSignature, e.what()));
        if (pError)
            *pError = MesajEroareBD(e.what());
        return false;
    }
}

bool RunPartLogged(Transaction& tr, const std::string& strSignature,
                   const std::function<void(Statement&)>& fn, std::string* pError) {
    // Nothing is rolled back here: tr belongs to the caller, who may go on with it.
    try {
        Statement st(tr);
        fn(st);
        return true;
    } catch (const std::exception& e) {
        WriteLog(ErrorLine(strSignature, e.what()));
        if (pError)
            *pError = MesajEroareBD(e.what());
        return false;
    }
}

} // namespace core
