// Composing a printout and writing its PDF without a printer.
#include "pagero/core/PdfExport.h"

#include <QGuiApplication>
#include <QTemporaryDir>

namespace pagero {

// Sets the margins first, then writes each line as a barcode or a plain line. A zero result stops
// composing only when the document also set an error text. Laying out is then judged through the
// page count.
bool Compose(Document& doc, const Composition& composition) {
    doc.SetUserMargins(composition.marginsMm);
    for (const Line& line : composition.lines) {
        const int32_t stored = line.barcode ? doc.QWriteBarCode(line.text, line.kind)
                                            : doc.QWriteLn(line.text, line.kind);
        // A zero result with no error text is a line the document declined, such as a header after
        // the body, so composing goes on.
        if (!stored && !doc.GetLastError().isEmpty())
            return false;
    }
    // Laying out writes the pages: a disk that fills up there is a failure too.
    return doc.GetPageCount() > 0 || doc.GetLastError().isEmpty();
}

bool WritePdf(const Composition& composition, const QString& strPdfPath, QString* pError,
              const QString& strWorkFolder) {
    auto fail = [pError](const QString& why) {
        if (pError)
            *pError = why;
        return false;
    };
    // qobject_cast gives null both for a plain QCoreApplication and for no application at all, so
    // both cases are refused here.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fail(QStringLiteral("Fisierul %1 nu poate fi scris: programul nu a pornit partea "
                                   "grafica (QGuiApplication) de care au nevoie fonturile.")
                        .arg(strPdfPath));
    // Made even when a work folder is given. Declared before doc, it is destroyed after it, so the
    // folder is removed only once the document is gone.
    QTemporaryDir temporary;
    const QString folder = strWorkFolder.isEmpty() ? temporary.path() : strWorkFolder;
    Document doc;
    if (!doc.Init(folder, composition.fontSize, composition.flags, composition.charsPerLine))
        return fail(QStringLiteral("Fisierul %1 nu poate fi scris: documentul nu poate fi "
                                   "pregatit in %2.")
                        .arg(strPdfPath, folder));
    // Either step's failure reports the document's own error text, which names the file.
    if (!Compose(doc, composition) || !doc.SaveToPDFFile(strPdfPath))
        return fail(doc.GetLastError());
    return true;
}

} // namespace pagero
