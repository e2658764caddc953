// The printer set-up of the preview.
#include "pagero/PrinterDialog.h"
#include "pagero/MorPrint.h"
#include "pagero/PreviewDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

namespace pagero {

namespace {

// The papers offered for a PDF file: the ISO sizes of office printers.
const QPageSize::PageSizeId kPdfPapers[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5,
                                            QPageSize::B5};

} // namespace

PrinterDialog::PrinterDialog(const QPrinter& printer, QWidget* parent) : QDialog(parent) {
    setObjectName("printerDialog");
    setWindowTitle(QStringLiteral("Imprimanta"));

    m_printers = new QComboBox(this);
    m_printers->setObjectName("cmbImprimanta");
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        // Each entry shows the description, or the name when there is none, and keeps the
        // printer's name as data; the system's default printer is marked.
        QString label = info.description().isEmpty() ? info.printerName() : info.description();
        if (info.printerName() == defaultPrinter.printerName())
            label += QStringLiteral(" (implicita)");
        m_printers->addItem(label, info.printerName());
    }
    // The empty name: no printer, the pages go into a PDF file.
    m_printers->addItem(QStringLiteral("Fisier PDF (fara imprimanta)"), QString());
    // A PDF printer matches the empty-name entry; a name missing from the list makes findData
    // return -1, which falls back to the first entry.
    const QString current =
        printer.outputFormat() == QPrinter::PdfFormat ? QString() : printer.printerName();
    m_printers->setCurrentIndex(std::max(0, m_printers->findData(current)));

    m_paper = new QComboBox(this);
    m_paper->setObjectName("cmbHartie");
    // The printer's current paper is added first so that fillPaper, which keeps the selected paper
    // where it can, finds it.
    m_paper->addItem(printer.pageLayout().pageSize().name(),
                     QVariant::fromValue(printer.pageLayout().pageSize()));
    fillPaper();

    m_portrait = new QRadioButton(QStringLiteral("Portret"), this);
    m_portrait->setObjectName("radPortret");
    m_landscape = new QRadioButton(QStringLiteral("Peisaj"), this);
    m_landscape->setObjectName("radPeisaj");
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)
        ->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Imprimanta:"), m_printers);
    form->addRow(QStringLiteral("Hartie:"), m_paper);
    form->addRow(QStringLiteral("Orientare:"), orientation);
    LayOutFormDialog(*this, form, QStringLiteral("Anuleaza"), "btnAnuleaza");
    // Connected after the first fill, so only later changes of printer refill the paper list.
    connect(m_printers, &QComboBox::currentIndexChanged, this, [this] { fillPaper(); });
}

void PrinterDialog::fillPaper() {
    // The paper selected before the refill, kept when the new list has an equivalent size.
    const QPageSize chosen = m_paper->currentData().value<QPageSize>();
    QList<QPageSize> sizes;
    const QString name = m_printers->currentData().toString();
    if (!name.isEmpty())
        sizes = QPrinterInfo::printerInfo(name).supportedPageSizes();
    // The empty name of the PDF entry, or a printer reporting no sizes, gets the fixed PDF papers.
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id : kPdfPapers)
            sizes.append(QPageSize(id));
    m_paper->clear();
    for (const QPageSize& size : sizes)
        m_paper->addItem(size.name(), QVariant::fromValue(size));
    int index = 0;
    // The last equivalent size wins; without one the first entry is selected.
    for (int i = 0; i < m_paper->count(); ++i)
        if (m_paper->itemData(i).value<QPageSize>().isEquivalentTo(chosen))
            index = i;
    m_paper->setCurrentIndex(index);
}

void PrinterDialog::apply(QPrinter& printer) const {
    const QString name = m_printers->currentData().toString();
    const QPageSize paper = m_paper->currentData().value<QPageSize>();
    const auto orientation =
        m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The empty name selects PDF output; otherwise the named printer gets the paper and
    // orientation and nothing else is changed.
    if (name.isEmpty()) {
        // The PDF printer as the program makes it when no printer exists, on the chosen paper.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(Document::PdfResolution);
        printer.setFullPage(false);
        // Zero margins in millimetres, with full-page mode off.
        printer.setPageLayout(
            QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        return;
    }
    printer.setPrinterName(name);
    printer.setPageSize(paper);
    printer.setPageOrientation(orientation);
}

} // namespace pagero
