#include "print/TiparirePdf.h"

#include "pagero/MorPrint.h"

#include <QMargins>

namespace tiparire {

bool ScriePdf(const Document& doc, const std::string& strCale, std::string& strEroare) {
    MorPrint print;
    if (!print.Init(QStringLiteral("LISTE"), doc.iFont, doc.iFlags, doc.iLatime)) {
        strEroare = "Documentul nu a putut fi pregatit pentru tiparire.";
        return false;
    }
    print.SetUserMargins(QMargins(5, 5, 5, 5));
    for (const Linie& l : doc.linii) {
        if (l.bBareCode)
            print.QWriteBarCode(l.strText, l.iTip);
        else
            print.QWriteLn(l.strText, l.iTip);
    }
    const bool ok = print.SaveToPDFFile(QString::fromStdString(strCale)) == 1;
    print.Uninit();
    if (!ok)
        strEroare = "Fisierul PDF " + strCale + " nu a putut fi scris.";
    return ok;
}

} // namespace tiparire
