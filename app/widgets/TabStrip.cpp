/*
 * Wraps a QTabBar with four navigation buttons and window-wide shortcuts. Buttons and shortcuts go
 * through First, Previous, Next and Last, which only call SetCurrent on the bar. The bar's
 * currentChanged is forwarded as CurrentChanged, so a change by button, key, click or code is
 * reported the same way.
 */
#include "widgets/TabStrip.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>

CTabStrip::CTabStrip(QWidget* parent) : QWidget(parent) {
    m_pBar = new QTabBar(this);
    m_pBar->setExpanding(false);
    // Tabs keep their natural widths, and scroll buttons appear when they do not fit in the strip.
    m_pBar->setUsesScrollButtons(true);
    m_pBar->setDrawBase(false);
    QFont f("Arial");
    f.setPixelSize(12); // a 14-unit character cell
    f.setBold(true);
    m_pBar->setFont(f);

    const char* texts[4] = {"|<", "<", ">", ">|"};
    const char* tips[4] = {"Primul Tab", "Tabul Anterior", "Tabul urmator", "Ultimul Tab"};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_pBar, 1);
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QToolButton(this);
        m_buttons[i]->setText(texts[i]);
        m_buttons[i]->setToolTip(tips[i]);
        m_buttons[i]->setAutoRaise(true);
        // The buttons never take the focus, so clicking one leaves the focus in the page's
        // control.
        m_buttons[i]->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(m_buttons[i]);
    }
    connect(m_buttons[0], &QToolButton::clicked, this, &CTabStrip::First);
    connect(m_buttons[1], &QToolButton::clicked, this, &CTabStrip::Previous);
    connect(m_buttons[2], &QToolButton::clicked, this, &CTabStrip::Next);
    connect(m_buttons[3], &QToolButton::clicked, this, &CTabStrip::Last);
    connect(m_pBar, &QTabBar::currentChanged, this, &CTabStrip::CurrentChanged);

    // The keys of every tabbed window, wherever the focus is in this one (a grid, an open cell
    // editor): a window shortcut comes before the focused control sees the key.
    const std::pair<QKeyCombination, void (CTabStrip::*)()> keys[] = {
        {Qt::CTRL | Qt::Key_Tab, &CTabStrip::Next},
        {Qt::CTRL | Qt::Key_PageDown, &CTabStrip::Next},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, &CTabStrip::Previous},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, &CTabStrip::Previous},
        {Qt::CTRL | Qt::Key_PageUp, &CTabStrip::Previous},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, step);
    }
}

int CTabStrip::AddTab(const QString& title) {
    return m_pBar->addTab(title);
}
int CTabStrip::Count() const {
    return m_pBar->count();
}
int CTabStrip::Current() const {
    return m_pBar->currentIndex();
}
void CTabStrip::SetCurrent(int index) {
    m_pBar->setCurrentIndex(index);
}

void CTabStrip::First() {
    SetCurrent(0);
}
void CTabStrip::Last() {
    SetCurrent(Count() - 1);
}
void CTabStrip::Previous() {
    if (Count() > 0)
        SetCurrent(Current() <= 0 ? Count() - 1 : Current() - 1);
}
void CTabStrip::Next() {
    if (Count() > 0)
        SetCurrent(Current() >= Count() - 1 ? 0 : Current() + 1);
}
