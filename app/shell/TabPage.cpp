/*
 * Builds the frame every tab page shares: a title over a content layout, a button row that is
 * added at the bottom on first use, and a hint label that sits outside the layouts and is placed
 * by hand over the page's bottom edge. SetMonth moves the page's Changed connection to the new
 * month, then calls the subclass's ShowMonth and Lock. ShowChanges redraws the whole month unless
 * a subclass overrides it. The page starts disabled and is enabled only while a month is set.
 */
#include "shell/TabPage.h"

#include "month/Month.h"
#include "widgets/XSimGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

CTabPage::CTabPage(const QString& strTitlu, const QString& strStilTitlu, QWidget* parent)
    : QWidget(parent) {
    m_pTitlu = new QLabel(strTitlu, this);
    m_pTitlu->setObjectName("titlu");
    QFont font("Arial");
    font.setPixelSize(18);
    font.setBold(true);
    m_pTitlu->setFont(font);
    m_pTitlu->setStyleSheet(strStilTitlu);
    m_pContinut = new QVBoxLayout;
    m_pContinut->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTitlu);
    // A stretch of 1 lets the content take all spare height while the title keeps its own.
    layout->addLayout(m_pContinut, 1);
    // No month, nothing to type into: the page waits, its hint readable.
    setEnabled(false);
}

QHBoxLayout* CTabPage::ButtonRow() {
    if (!m_pButoane) {
        m_pButoane = new QHBoxLayout;
        // The cast assumes the page's layout is the QVBoxLayout made in the constructor; the row
        // goes after the content, so it ends up at the bottom.
        static_cast<QVBoxLayout*>(layout())->addLayout(m_pButoane);
        m_pButoane->addStretch(1);
    }
    return m_pButoane;
}

QPushButton* CTabPage::AddButton(const char* szText, const char* szName) {
    QHBoxLayout* row = ButtonRow();
    auto* b = new QPushButton(QString::fromUtf8(szText), this);
    b->setObjectName(szName);
    b->setAutoDefault(false);
    // On the first call the row holds only the stretch (count 1), so the button goes in at index
    // 0; later buttons follow it and stay left of the stretch.
    row->insertWidget(row->count() - 1, b); // before the closing stretch
    return b;
}

void CTabPage::SetMonth(month::Month* pMonth) {
    // Drops the old month's connection, so that month's changes no longer redraw this page.
    if (m_pMonth)
        disconnect(m_pMonth, nullptr, this, nullptr);
    m_pMonth = pMonth;
    if (m_pMonth)
        connect(m_pMonth, &month::Month::Changed, this,
                [this](const month::Schimbari& s) { ShowChanges(s); });
    setEnabled(m_pMonth != nullptr);
    ShowMonth();
    const bool bLocked = ReadOnly();
    // Only direct children are switched, which covers the buttons AddButton parents to the page;
    // controls inside the subclass's widgets are left to Lock.
    for (QPushButton* b : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        b->setEnabled(!bLocked);
    Lock(bLocked);
}

bool CTabPage::ReadOnly() const {
    return m_pMonth && m_pMonth->Blocata();
}

bool CTabPage::CommitEdits() {
    // Walks every grid among all descendants; this base version always reports success.
    for (CXSimGrid* pGrid : findChildren<CXSimGrid*>())
        pGrid->CommitEdit();
    return true;
}

void CTabPage::ShowChanges(const month::Schimbari&) {
    ShowMonth();
}

void CTabPage::SetHint(const std::string& strHint) {
    if (!m_pHint) {
        // An empty hint creates no label when there is none yet.
        if (strHint.empty())
            return;
        m_pHint = new QLabel(this);
        m_pHint->setObjectName("PasulUrmator");
        m_pHint->setWordWrap(true);
        // The page is disabled while no month is open; the hint stays readable all the same.
        m_pHint->setStyleSheet("QLabel { color: rgb(28, 0, 255); background: rgb(255, 255, 205);"
                               " border: 1px solid rgb(28, 0, 255); padding: 4px; }");
        QFont f = m_pHint->font();
        f.setBold(true);
        m_pHint->setFont(f);
    }
    m_pHint->setText(QString::fromStdString(strHint));
    m_pHint->setAccessibleName(m_pHint->text());
    // An empty text hides the label, so Hint then returns an empty string.
    m_pHint->setVisible(!strHint.empty());
    PlaceHint();
}

std::string CTabPage::Hint() const {
    return m_pHint && !m_pHint->isHidden() ? m_pHint->text().toStdString() : std::string();
}

void CTabPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    PlaceHint();
}

void CTabPage::PlaceHint() {
    if (!m_pHint || m_pHint->isHidden())
        return;
    const int w = width() - 16;
    // The label is in no layout, so it is sized by hand, using 28 px when heightForWidth gives
    // nothing positive. For example, on a 600x400 page with a height of 40, the geometry is (8,
    // 352, 584, 40).
    const int h = m_pHint->heightForWidth(w) > 0 ? m_pHint->heightForWidth(w) : 28;
    m_pHint->setGeometry(8, height() - h - 8, w, h);
    // Keeps the hint above the content drawn under it.
    m_pHint->raise();
}
