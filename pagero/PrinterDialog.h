#pragma once
// "Imprimanta": the preview's printer set-up. It chooses the printer, the paper and the
// orientation and nothing else: it prints nothing and asks for no output file (a PDF's file is
// asked when it is written). Not exported; tests reach its controls by object name through
// MorPrint::SetDialogHook.

#include <QDialog>

class QComboBox;
class QPrinter;
class QRadioButton;

namespace pagero {

class PrinterDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the printer's settings.
    PrinterDialog(const QPrinter& printer, QWidget* parent = nullptr);
    // Puts the choice on the printer: a system printer by name, or the PDF printer.
    void apply(QPrinter& printer) const;

private:
    // The paper sizes of the chosen printer, keeping the current one when it has it.
    void fillPaper();

    QComboBox* m_printers;
    QComboBox* m_paper;
    QRadioButton *m_portrait, *m_landscape;
};

} // namespace pagero
