/*
 * Composes the document with Compunere and hands it to pagero::WritePdf; only when that fails is
 * the library's reason copied into strEroare and false returned.
 */
#include "print/TiparirePdf.h"

namespace tiparire {

bool ScriePdf(const Document& doc, const std::string& strCale, std::string& strEroare) {
    QString strMotiv;
    if (pagero::WritePdf(Compunere(doc), QString::fromStdString(strCale), &strMotiv))
        return true;
    strEroare = strMotiv.toStdString();
    return false;
}

} // namespace tiparire
