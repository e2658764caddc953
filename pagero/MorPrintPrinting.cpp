// Page ranges, printing on the printer or into a PDF file, the margins check and the preview.
#include "pagero/MorPrint.h"
#include "pagero/PreviewDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <climits>

// Fills pages with the 1-based page numbers to print, in the order written, and returns false with
// pages empty on any malformed item. The three fixed patterns expand to every, odd or even page.
// Other text is comma-separated numbers and ranges, and pages past iPageCount are dropped, so true
// with an empty list is possible, e.g. "9" on a five-page document.
bool MorPrint::ParsePageRange(const QString& strRange, int iPageCount, QList<int>* pages) {
    pages->clear();
    if (iPageCount <= 0 || strRange.isEmpty())
        return false;
    // first is the leading digit, and step is 1 only for "1,2,3,...". With five pages, "2,4,6,..."
    // gives 2 and 4, and "1,3,5,..." gives 1, 3 and 5.
    if (strRange == QLatin1String("1,2,3,...") || strRange == QLatin1String("1,3,5,...") ||
        strRange == QLatin1String("2,4,6,...")) {
        const int first = strRange.at(0).digitValue();
        const int step = first == 1 && strRange.at(2) == QLatin1Char('2') ? 1 : 2;
        for (int p = first; p <= iPageCount; p += step)
            pages->append(p);
        return true;
    }
    const QString text = strRange.toUpper() + QLatin1Char(',');
    // Any character other than digits, comma and hyphen, spaces included, rejects the whole list
    // at once.
    for (QChar c : text)
        if (!QStringLiteral("0123456789,-").contains(c))
            return false;
    QStringList items = text.split(QLatin1Char(','));
    // Only the empty piece made by the appended comma goes. An empty item inside or at the end, as
    // in "1,,3" or "3,", stays and fails the pattern below.
    items.removeLast(); // after the appended ","
    // Numbers start with 1 to 9, so "0" and "03" are refused.
    static const QRegularExpression item(QStringLiteral("^([1-9][0-9]*)(?:-([1-9][0-9]*))?$"));
    auto number = [](const QString& digits) {
        bool ok = false;
        // At most twelve digits are read and the value is capped at INT_MAX, so a very long number
        // becomes a page past the end instead of overflowing.
        const qlonglong v = digits.left(12).toLongLong(&ok);
        return ok ? int(std::min<qlonglong>(v, INT_MAX)) : INT_MAX;
    };
    QList<int> result;
    for (const QString& it : items) {
        const QRegularExpressionMatch m = item.match(it);
        if (!m.hasMatch()) {
            pages->clear();
            return false;
        }
        const int a = number(m.captured(1));
        if (!m.hasCaptured(2)) {
            if (a <= iPageCount)
                result.append(a);
            continue;
        }
        const int b = number(m.captured(2));
        // "3-5" appends 3, 4, 5 and "5-3" appends 5, 4, 3. Both are cut at iPageCount, and
        // repeated pages are kept as often as written.
        if (a <= b) {
            for (int p = a; p <= std::min(b, iPageCount); ++p)
                result.append(p);
        } else {
            for (int p = std::min(a, iPageCount); p >= b; --p)
                result.append(p);
        }
    }
    *pages = result;
    return true;
}

// Returns 1 only when RenderPages succeeds and the printer is not left in its error state; only
// that second failure fills m_strLastError here.
int32_t MorPrint::PrintPageList(const QList<int>& pages, QPrinter& printer) {
    printer.setDocName(QStringLiteral("Morvel Doc"));
    printer.setCreator(QStringLiteral("Pagero"));
    if (!RenderPages(pages, printer, printer.printerName()))
        return 0;
    if (printer.printerState() == QPrinter::Error) {
        m_strLastError = QStringLiteral("Imprimanta %1 a raportat o eroare la tiparire.")
                             .arg(printer.printerName());
        return 0;
    }
    return 1;
}

int32_t MorPrint::Print() {
    return PrintPages(QStringLiteral("1,2,3,..."));
}

int32_t MorPrint::PrintPage(int32_t iPage) {
    return PrintPages(QString::number(iPage));
}

int32_t MorPrint::PrintPages(const QString& strRange) {
    // Cleared first, so a 0 return with an empty message means the user cancelled the file name,
    // which the preview does not report as a failure.
    m_strLastError.clear();
    if (!m_pPrinter) {
        m_strLastError = QStringLiteral("Nu exista o imprimanta.");
        return 0;
    }
    QList<int> pages;
    // An invalid list is refused before any job starts, so no blank sheet comes out.
    const int32_t count = GetPageCount();
    if (!ParsePageRange(strRange, count, &pages)) {
        m_strLastError =
            count <= 0 ? QStringLiteral("Documentul nu are pagini.")
                       : QStringLiteral("Lista de pagini \"%1\" nu este valida.").arg(strRange);
        return 0;
    }
    // Every listed page lies past the end: nothing is printed, and that counts as success.
    if (pages.isEmpty())
        return 1;
    if (m_pPrinter->outputFormat() == QPrinter::PdfFormat) {
        // The PDF printer writes a file the user names, every time, even when the printer
        // set-up chose one: a second print never silently replaces the first.
        const QString name =
            AskPdfFileName(QApplication::activeWindow(), QStringLiteral("Tipareste in fisier PDF"));
        if (name.isEmpty())
            return 0;
        return WritePdfFile(pages, m_pPrinter->pageLayout(), name);
    }
    return PrintPageList(pages, *m_pPrinter);
}

int32_t MorPrint::SetMarginsChecked(const QMargins& mm) {
    // The page sizes and line height are read after Paging. The margin sums are scaled by 3.937,
    // the hundredths of an inch in a millimetre, so 20 + 20 mm across gives 157.48, and the page
    // must keep at least five line heights beyond the margins in each direction.
    Paging();
    // In floating point: any int the caller passes is compared, none is summed into overflow.
    const double lh5 = 5.0 * m_iLineHeight;
    const double across = (double(mm.left()) + mm.right()) * 3.937;
    const double down = (double(mm.top()) + mm.bottom()) * 3.937;
    if (mm.left() < 0 || mm.top() < 0 || mm.right() < 0 || mm.bottom() < 0) {
        ShowMessage(QStringLiteral("Marginile nu pot fi negative!"), QStringLiteral("Margini"),
                    QMessageBox::Warning);
        return 0;
    }
    if (m_iPageHeight - lh5 < down || m_iPageWidth - lh5 < across) {
        ShowMessage(QStringLiteral("Margini prea mari!"), QStringLiteral("Margini"),
                    QMessageBox::Warning);
        return 0;
    }
    // The document is paged again with the stored margins before 1 reports success.
    SetUserMargins(mm);
    Paging();
    return 1;
}

// Returns what the dialog recorded: 0 if nothing was printed from it, 2 after the whole document,
// 1 after any other range.
int32_t MorPrint::Preview(int32_t, QWidget* parent) {
    Paging();
    pagero::PreviewDialog dlg(*this, parent);
    RunDialog(dlg);
    return dlg.printResult();
}
