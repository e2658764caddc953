/*
 * Builds the about box: the title, the version taken from the application object, and the funding
 * notice, all in the same colour on a transparent background. The single button sits right-aligned
 * below them and closes the dialog through reject.
 */
#include "shell/AboutDlg.h"

#include "shell/VORTAPLApp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Despre VORTAPL");
    const QString style = "color: rgb(28, 0, 255); background: transparent;";
    auto* title = new QLabel(
        "VORTAPL - Decontul lunar al subventiilor si scutirilor acordate angajatorilor", this);
    auto* version = new QLabel(QString::fromStdString("Versiune: " + theApp().m_strVersiune), this);
    version->setObjectName("version");
    auto* notice = new QLabel("Program realizat pentru angajatorii care au incheiat conventii cu "
                              "agentia pentru ocuparea fortei de munca (Legea nr. 76/2002, Legea "
                              "nr. 116/2002, Legea nr. 72/2007).",
                              this);
    notice->setWordWrap(true);
    // The shared style goes to all three labels first; the title's own style below replaces it
    // entirely, so it repeats the colour and adds bold.
    for (QLabel* l : {title, version, notice})
        l->setStyleSheet(style);
    title->setStyleSheet(style + "font-weight: bold;");
    auto* close = new QPushButton("Inchide [ESC]", this);
    close->setObjectName("close");
    // reject is also what ESC triggers in a QDialog, so the button and the key close the dialog
    // the same way.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(notice);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
}
