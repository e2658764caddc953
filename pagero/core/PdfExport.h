#pragma once
// A composed printout turned into pages and a PDF without a printer, a window or Qt Widgets:
// what a command-line tool calls to write the same PDF that the preview's "Salveaza PDF" writes
// when no printer is installed (A4, 600 dpi, the same font, margins and pages).
//
// The caller must have created a QGuiApplication before (fonts, metrics and the PDF writer need
// it); without a display, the "offscreen" platform is enough, e.g.
//     qputenv("QT_QPA_PLATFORM", "offscreen"); QGuiApplication app(argc, argv);
// Without a QGuiApplication WritePdf refuses, it does not crash.

#include "pagero/core/Document.h"

#include <QMargins>
#include <QString>

#include <cstdint>
#include <vector>

namespace pagero {

// One line of a printout.
struct Line {
    QString text;
    int32_t kind = Document::KindBody; // KindHeader, KindFooter, KindBody or KindHidden
    bool barcode = false;              // written as a barcode line ("@@BC:" + the trimmed text)
};

// A printout as composed: the layout it asks for and its lines in order.
struct Composition {
    uint16_t fontSize = 100; // requested, tenths of a point (kept in the document, not laid out)
    uint16_t flags = Document::FlagPageBreaks | Document::FlagHeaders | Document::FlagFooters;
    uint16_t charsPerLine = 0; // the font is sized so that this many fit a line; 0: page width
    QMargins marginsMm;        // left, top, right, bottom, in millimetres
    std::vector<Line> lines;
};

// Sets the margins and writes the lines into a document already set up with Init, then lays
// it out. False, with the reason naming the file in doc.GetLastError(), when a working file
// could not be written (a full disk); a header or footer line after the first body line is
// refused without failing, as the document refuses it.
bool Compose(Document& doc, const Composition& composition);

// Lays the composition out on A4 at 600 dpi and writes its pages into the PDF file, replacing
// an existing file only when the new one is whole (created 0600). The working files go into
// strWorkFolder (a temporary folder when empty) and are removed again. True on success; false
// with the reason in *pError (the file named, a full disk said as such).
bool WritePdf(const Composition& composition, const QString& strPdfPath, QString* pError,
              const QString& strWorkFolder = QString());

} // namespace pagero
