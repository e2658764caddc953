#pragma once
// Pagero: a document of fixed-width text lines, laid out like a line printer into pages of a
// monospaced font sized to the printer, previewed, printed, saved and loaded.
//
// The document itself (its lines, working files, layout, drawing and files) is
// pagero::Document (pagero/core/Document.h), which needs no printer and no widgets. MorPrint
// lays it out on the default printer instead of the PDF page and adds printing, the preview
// dialog and the library's dialogs.

#include "pagero/core/Document.h"

#include <QMargins>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

#if defined(PAGERO_BUILD)
#define PAGERO_EXPORT Q_DECL_EXPORT
#else
#define PAGERO_EXPORT Q_DECL_IMPORT
#endif

class QDialog;
class QPrinter;
class QWidget;

class PAGERO_EXPORT MorPrint : public pagero::Document {
public:
    MorPrint();
    ~MorPrint() override;

    using pagero::Document::QWriteLn;
    // The line of a string table entry (see SetStringTable); an unknown id writes "".
    int32_t QWriteLn(unsigned int iStringId, int32_t iKind);

    // --- preview and printing ---------------------------------------------------------------
    // Shows the modal preview dialog. 0: nothing printed from it, 2: the whole document was
    // printed, 1: a part (the last print request decides).
    int32_t Preview(int32_t iUnused = 1, QWidget* parent = nullptr);
    int32_t Print();                             // every page
    int32_t PrintPage(int32_t iPage);            // one page
    int32_t PrintPages(const QString& strRange); // "1,2,3,...", "1,3,5,...", "2,4,6,..." or a list
    // The printer in use (valid after a successful Init).
    QPrinter* GetPrinter() const { return m_pPrinter.get(); }

    // --- hooks (tests and hosts) ------------------------------------------------------------
    // Message boxes of the library: text, caption, icon (QMessageBox::Icon as int). Without a
    // hook a QMessageBox is shown.
    using MessageHook = std::function<void(const QString& text, const QString& caption, int icon)>;
    static void SetMessageHook(MessageHook hook);
    // Runs every modal dialog of the library (preview, margins, document name, printer)
    // instead of exec(); returns the dialog's result.
    using DialogHook = std::function<int(QDialog& dlg)>;
    static void SetDialogHook(DialogHook hook);
    // The printer set-up: edits the printer, true for OK. Without a hook the library's printer
    // dialog asks.
    using PrinterSetupHook = std::function<bool(QPrinter& printer, QWidget* parent)>;
    static void SetPrinterSetupHook(PrinterSetupHook hook);
    // File names asked from the user (save: true for a save dialog; suggested: the name
    // offered, may be empty); empty for cancel.
    using FileNameHook =
        std::function<QString(QWidget* parent, const QString& caption, const QString& filter,
                              bool save, const QString& suggested)>;
    static void SetFileNameHook(FileNameHook hook);
    // Yes/no questions of the library: true for yes. Without a hook a QMessageBox asks.
    using QuestionHook = std::function<bool(const QString& text, const QString& caption)>;
    static void SetQuestionHook(QuestionHook hook);
    // The default printer; the hook may return nullptr for "no printer".
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    static void SetDefaultPrinterFactory(PrinterFactory factory);
    // Texts for QWriteLn(id, kind).
    using StringTable = std::function<QString(unsigned int id)>;
    static void SetStringTable(StringTable table);
    // The printer used when no system printer exists: PDF, A4, 600 dpi, no hardware margins
    // (the page of pagero::Document::PdfPageLayout).
    static std::unique_ptr<QPrinter> MakePdfPrinter();

    // Helpers of the library's dialogs (not for applications).
    static void ShowMessage(const QString& text, const QString& caption, int icon);
    static int RunDialog(QDialog& dlg);
    static QString AskFileName(QWidget* parent, const QString& caption, const QString& filter,
                               bool save, const QString& suggested = QString());
    static bool AskQuestion(const QString& text, const QString& caption);
    // The PDF file to write, asked every time: offered is the document's first line and today's
    // date in the folder of the last PDF; an existing file is replaced only when the user says
    // so. Empty when cancelled.
    QString AskPdfFileName(QWidget* parent, const QString& caption);
    QString SuggestedPdfName();
    // The printer set-up on a copy of the printer; on OK the new printer is taken, its
    // orientation becomes the landscape flag and the document is paged again. False on cancel
    // or when the chosen printer cannot be used (a message says so; the old printer stays).
    bool RunPrinterSetup(QWidget* parent);
    // New margins in millimetres, refused with "Margini prea mari!" when less than five line
    // heights would remain across or down the page (and with a message when one is negative).
    // 1 accepted (and paged), 0 refused.
    int32_t SetMarginsChecked(const QMargins& mm);

protected:
    // The default printer (iStoredPrinter 0) or the one in use (1); null when none is usable.
    QPagedPaintDevice* LayoutDevice(int iStoredPrinter) override;
    // Parses a page-range text; false when invalid. pages receives the pages to print, in order.
    static bool ParsePageRange(const QString& strRange, int iPageCount, QList<int>* pages);
    int32_t PrintPageList(const QList<int>& pages, QPrinter& printer);

    std::unique_ptr<QPrinter> m_pPrinter;
    QString m_strPdfFolder; // where this document's last PDF went
};
