#include "entry/DateConventiiAngajatorDlg.h"

#include "core/ValueFunctions.h"
#include "entry/ConventiiGrid.h"
#include "gui/MessageBox.h"
#include "month/FondSalarii.h"
#include "month/Month.h"
#include "widgets/SelectieLaIntrare.h"
#include "widgets/XSimGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QFont TitleFont() {
    QFont f("Arial");
    f.setPixelSize(18);
    f.setBold(true);
    return f;
}

// The payroll's gross incomes of the month: what the wage fund must at least cover.
double TotalStat(const month::Month& m) {
    double f = 0;
    for (int i = 0; i < m.Payroll().Count(); ++i)
        f += static_cast<double>(CitesteInt(m.Payroll().Rand(i).strVenit)) +
             static_cast<double>(CitesteInt(m.Payroll().Rand(i).strVenitCbfs));
    return f;
}

} // namespace

CDateConventiiAngajatorDlg::CDateConventiiAngajatorDlg(QWidget* parent)
    : CTabPage("Date convetii si angajator ...", "", parent) {
    m_pGrid = new CXSimGrid(this);
    m_pGrid->setObjectName("grid");
    m_pAjutor = new QLabel(this);
    m_pAjutor->setObjectName("ajutor");
    m_pAjutor->setFont(TitleFont());
    m_pAjutor->setWordWrap(true);
    m_pAjutor->hide(); // it has nothing to say until a cell is explained

    m_pFS = new QLineEdit("0", this);
    m_pFS->setObjectName("fs");
    m_pFS->setAlignment(Qt::AlignRight);
    // Letters are kept out; a comma, a point or a blank reaches the check, so a number typed
    // the way a person writes it is refused rather than read as a smaller one.
    m_pFS->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 .,]*"), m_pFS));
    SelecteazaLaIntrare(*m_pFS);
    m_pRata = new QLabel("-", this);
    m_pRata->setObjectName("rata");
    m_pTCAD = new QLineEdit("0", this);
    m_pTCAD->setObjectName("tcad");
    m_pTCAD->setAlignment(Qt::AlignRight);
    m_pTCAD->setReadOnly(true);

    auto* pFond = new QHBoxLayout;
    pFond->addWidget(new QLabel("Fondul de salarii: ", this));
    pFond->addWidget(m_pFS, 2);
    pFond->addWidget(m_pRata);
    pFond->addWidget(m_pTCAD, 1);
    pFond->addWidget(new QLabel("TCAD", this));
    pFond->addStretch(1);

    Continut()->addWidget(m_pGrid, 1);
    Continut()->addWidget(m_pAjutor);
    Continut()->addLayout(pFond);

    m_pGrid->InitGrid(0);
    // The help pane speaks of the cell it was written for only.
    connect(m_pGrid, &CXSimGrid::CellChanged, m_pAjutor, [this] {
        m_pAjutor->clear();
        m_pAjutor->hide();
    });
    // Checked once when the user leaves the field (Enter, Tab, a click elsewhere), never on
    // every key: a number is typed whole before it is judged.
    connect(m_pFS, &QLineEdit::editingFinished, this, [this] { OnChangeFS(); });
}

void CDateConventiiAngajatorDlg::ShowMonth() {
    CXSimGrid& g = *m_pGrid;
    g.SetRedraw(false);
    conventii::PregatesteGrid(g);
    m_pAjutor->clear();
    m_pAjutor->hide();
    const month::Month* m = Month();
    if (m) {
        const month::ConventiiLuna& c = m->Conventii();
        if (c.Count() > 0) {
            g.InsertRows(1, c.Count());
            for (int i = 0; i < c.Count(); ++i)
                for (int col = 0; col < month::ConventiiLuna::kColoane; ++col)
                    g.SetCellText(i + 1, col + 1, c.Texte(i)[static_cast<size_t>(col)]);
        }
        conventii::FormateazaGrid(g);
    }
    g.SetRedraw(true);
    m_pRata->setText(m ? QString::fromStdString("* " + m->RataText() + "% = ") : QString("-"));
    m_pFS->setReadOnly(false);
    ShowFields();
}

void CDateConventiiAngajatorDlg::ShowChanges(const month::Schimbari& s) {
    if (s.bStructura)
        ShowMonth();
    else if (s.bFond)
        ShowFields();
}

void CDateConventiiAngajatorDlg::Lock(bool bLocked) {
    if (!bLocked)
        return;
    m_pGrid->SetLocked(CXSimGrid::ScopeGrid, 0, 0, true);
    m_pFS->setReadOnly(true);
}

void CDateConventiiAngajatorDlg::ShowFields() {
    const month::Month* m = Month();
    m_strFSLuat = QString::fromStdString(TextSuma(m ? m->FS() : 0));
    m_pFS->setText(m_strFSLuat);
    m_pTCAD->setText(QString::fromStdString(TextSuma(m ? m->TCAD() : 0)));
}

bool CDateConventiiAngajatorDlg::CommitEdits() {
    return CTabPage::CommitEdits() && OnChangeFS();
}

bool CDateConventiiAngajatorDlg::OnChangeFS() {
    month::Month* m = Month();
    if (!m || ReadOnly() || m_pFS->text() == m_strFSLuat)
        return true;
    double fFS = 0;
    if (!CitesteFS(m_pFS->text().toStdString(), fFS)) {
        platform::ShowMessage(MesajInterval(0, kFSMaxim), "VORTAPL", platform::Icon::Error);
        return false;
    }
    // A wage fund far above the incomes typed is most likely a key pressed once too often.
    const double fStat = TotalStat(*m);
    if (fStat > 0 && fFS > 10 * fStat &&
        platform::ShowMessage(
            core::Format("Fondul de salarii introdus (%.0f) este de peste zece ori totalul "
                         "statului de plata (%.0f).\nConfirmati valoarea?",
                         fFS, fStat),
            "VORTAPL", platform::Icon::Question,
            platform::Buttons::YesNo) != platform::Answer::Yes) {
        ShowFields();
        return false;
    }
    std::string strEroare;
    const bool bOk = m->SetWageFund(fFS, strEroare);
    if (!bOk && !strEroare.empty())
        platform::ShowMessage(strEroare, "VORTAPL", platform::Icon::Error);
    return bOk;
}
