// MorPrint: the document laid out on the default printer, the library's hooks and the small
// questions its dialogs ask.
#include "pagero/MorPrint.h"
#include "pagero/PrinterDialog.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// These hooks are process-wide and shared by every MorPrint. An empty hook makes the matching
// helper fall back to its Qt dialog or its default behaviour.
MorPrint::MessageHook g_messageHook;
MorPrint::DialogHook g_dialogHook;
MorPrint::PrinterSetupHook g_printerSetupHook;
MorPrint::FileNameHook g_fileNameHook;
MorPrint::QuestionHook g_questionHook;
QString g_lastPdfFolder; // where the last PDF went, offered for the next one
// When set, LayoutDevice takes every new printer from this factory instead of asking Qt for the
// system printers.
MorPrint::PrinterFactory g_printerFactory;
MorPrint::StringTable g_stringTable;

// Copies the printer's settings one by one onto a new high-resolution printer, so the set-up
// dialog edits a copy. The printer name is copied only for native output, and the output file only
// when one is set.
std::unique_ptr<QPrinter> clonePrinter(const QPrinter& src) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(src.outputFormat());
    if (src.outputFormat() == QPrinter::NativeFormat)
        p->setPrinterName(src.printerName());
    p->setResolution(src.resolution());
    p->setFullPage(src.fullPage());
    p->setPageLayout(src.pageLayout());
    p->setColorMode(src.colorMode());
    p->setDuplex(src.duplex());
    p->setCopyCount(src.copyCount());
    p->setCollateCopies(src.collateCopies());
    if (!src.outputFileName().isEmpty())
        p->setOutputFileName(src.outputFileName());
    return p;
}

} // namespace

// --- hooks -------------------------------------------------------------------------------------

void MorPrint::SetMessageHook(MessageHook hook) {
    g_messageHook = std::move(hook);
}
void MorPrint::SetDialogHook(DialogHook hook) {
    g_dialogHook = std::move(hook);
}
void MorPrint::SetPrinterSetupHook(PrinterSetupHook hook) {
    g_printerSetupHook = std::move(hook);
}
void MorPrint::SetFileNameHook(FileNameHook hook) {
    g_fileNameHook = std::move(hook);
}
void MorPrint::SetQuestionHook(QuestionHook hook) {
    g_questionHook = std::move(hook);
}
void MorPrint::SetDefaultPrinterFactory(PrinterFactory factory) {
    g_printerFactory = std::move(factory);
}
void MorPrint::SetStringTable(StringTable table) {
    g_stringTable = std::move(table);
}

// A hook replaces the box entirely. Otherwise a modal box opens over the active window, with the
// int turned back into a QMessageBox::Icon.
void MorPrint::ShowMessage(const QString& text, const QString& caption, int icon) {
    if (g_messageHook) {
        g_messageHook(text, caption, icon);
        return;
    }
    QMessageBox box(QMessageBox::Icon(icon), caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

int MorPrint::RunDialog(QDialog& dlg) {
    return g_dialogHook ? g_dialogHook(dlg) : dlg.exec();
}

QString MorPrint::AskFileName(QWidget* parent, const QString& caption, const QString& filter,
                              bool save, const QString& suggested) {
    if (g_fileNameHook)
        return g_fileNameHook(parent, caption, filter, save, suggested);
    // Qt's own dialog, as everywhere in the program: its texts come from the program's
    // translation, whatever the desktop.
    const auto options = QFileDialog::DontUseNativeDialog;
    return save
               ? QFileDialog::getSaveFileName(parent, caption, suggested, filter, nullptr, options)
               : QFileDialog::getOpenFileName(parent, caption, suggested, filter, nullptr, options);
}

bool MorPrint::AskQuestion(const QString& text, const QString& caption) {
    if (g_questionHook)
        return g_questionHook(text, caption);
    return QMessageBox::question(QApplication::activeWindow(), caption, text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// With m_strPdfFolder cleared by RunPrinterSetup, a file named in the set-up takes the lead over
// the global folder.
QString MorPrint::SuggestedPdfName() {
    // The folder of this document's last PDF, else of the file the printer set-up named, else
    // of the last PDF of any document.
    QString folder = m_strPdfFolder;
    if (folder.isEmpty() && m_pPrinter && !m_pPrinter->outputFileName().isEmpty())
        folder = QFileInfo(m_pPrinter->outputFileName()).absolutePath();
    if (folder.isEmpty())
        folder = g_lastPdfFolder;
    if (folder.isEmpty())
        folder = QDir::currentPath();
    // The document's first line, as a file name: letters and digits, the rest one "_".
    QString base;
    // Takes the first line of page 1 that is not blank after simplified(). If every line is blank,
    // base stays empty and the name becomes "Document".
    for (int i = 0; base.isEmpty() && i < GetLinesOnPage(); ++i)
        base = GetPageLine(1, i).simplified();
    QString name;
    for (QChar c : base) {
        // Only ASCII letters and digits are kept, so "ș" or "-" becomes "_". Runs of such
        // characters collapse into one "_": "Stat de plata - Martie" gives "Stat_de_plata_Martie".
        const bool plain = c.isLetterOrNumber() && c.unicode() < 128;
        if (plain)
            name.append(c);
        else if (!name.endsWith(QLatin1Char('_')))
            name.append(QLatin1Char('_'));
        // The length is checked after each append, so the name stops at 40 characters before its
        // trailing underscores are chopped.
        if (name.size() >= 40)
            break;
    }
    // Trailing "_" are dropped so that the "_" before the date is never doubled.
    while (name.endsWith(QLatin1Char('_')))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("Document");
    return QDir(folder).filePath(name + QLatin1Char('_') +
                                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                 QStringLiteral(".pdf"));
}

QString MorPrint::AskPdfFileName(QWidget* parent, const QString& caption) {
    QString name = AskFileName(parent, caption, QStringLiteral("Fisiere PDF (*.pdf)"), true,
                               SuggestedPdfName());
    if (name.isEmpty())
        return QString();
    // The extension is added before the existence check, so the replace question names the file
    // that would really be written.
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    if (QFileInfo::exists(name) &&
        !AskQuestion(QStringLiteral("Fisierul %1 exista deja.\nIl inlocuiti?").arg(name), caption))
        return QString();
    // Both folders change only when a name is accepted. A cancel or a refused replacement leaves
    // them as they were.
    m_strPdfFolder = g_lastPdfFolder = QFileInfo(name).absolutePath();
    return name;
}

// --- the printer ---------------------------------------------------------------------------

MorPrint::MorPrint() = default;

MorPrint::~MorPrint() = default;

std::unique_ptr<QPrinter> MorPrint::MakePdfPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(PdfResolution);
    printer->setFullPage(false);
    printer->setPageLayout(PdfPageLayout());
    return printer;
}

// With 0 a new printer is always made; with 1 the current one is reused unless there is none.
// Without a factory the fallback order is the system default, then the first available printer,
// then the PDF printer.
QPagedPaintDevice* MorPrint::LayoutDevice(int iStoredPrinter) {
    if (iStoredPrinter == 0 || !m_pPrinter) {
        if (g_printerFactory) {
            m_pPrinter = g_printerFactory();
        } else {
            QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
                info = QPrinterInfo::availablePrinters().constFirst();
            m_pPrinter = info.isNull() ? MakePdfPrinter()
                                       : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
    }
    // A factory that returns null, or a printer Qt reports as invalid, gives nullptr to the
    // caller.
    if (!m_pPrinter || !m_pPrinter->isValid())
        return nullptr;
    return m_pPrinter.get();
}

// Without a string table every id writes an empty line.
int32_t MorPrint::QWriteLn(unsigned int iStringId, int32_t iKind) {
    return WriteLn(g_stringTable ? g_stringTable(iStringId) : QString(), iKind);
}

bool MorPrint::RunPrinterSetup(QWidget* parent) {
    if (!m_pPrinter)
        return false;
    // Working on a clone means a cancelled dialog leaves m_pPrinter and the layout untouched.
    std::unique_ptr<QPrinter> candidate = clonePrinter(*m_pPrinter);
    bool ok = false;
    if (g_printerSetupHook) {
        ok = g_printerSetupHook(*candidate, parent);
    } else {
        pagero::PrinterDialog dlg(*candidate, parent);
        ok = RunDialog(dlg) == QDialog::Accepted;
        if (ok)
            dlg.apply(*candidate);
    }
    if (!ok)
        return false;
    // The old flags are kept so that the landscape flag can be restored if the new printer fails.
    const uint16_t oldFlags = m_iFlags;
    // After the swap, candidate holds the old printer, ready for the rollback below.
    std::swap(m_pPrinter, candidate);
    m_strPdfFolder.clear(); // a file named in the set-up now leads the next PDF's name
    // The chosen orientation is the document's from now on.
    if (m_pPrinter->pageLayout().orientation() == QPageLayout::Landscape)
        m_iFlags |= FlagLandscape;
    else
        m_iFlags &= uint16_t(~FlagLandscape);
    WriteIPDHead();
    // On failure the old printer and flags return, the header and initialisation are redone, and
    // the document is paged again for the old printer before the message is shown.
    if (!Initializari(1)) {
        std::swap(m_pPrinter, candidate);
        m_iFlags = oldFlags;
        WriteIPDHead();
        Initializari(1);
        m_bNeedsPaging = 1;
        Paging();
        ShowMessage(QStringLiteral("Eroare la initializarea imprimantei!\n"
                                   "Va rugam sa verificati imprimanta default si sa reincercati."),
                    QStringLiteral("Previzualizare"), QMessageBox::Critical);
        return false;
    }
    // Paging runs again because the new printer may change the page size, the orientation or the
    // resolution.
    m_bNeedsPaging = 1;
    Paging();
    return true;
}
