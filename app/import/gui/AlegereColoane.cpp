/*
 * Lets the user tie each named field to one column of a table and pick the header line. SetTabel
 * fills every combo with the table's columns, labelled by their letter and header text. SetAlegeri
 * restores a saved choice, and Alegeri and LinieAntet read the current one back. Schimbat is
 * emitted only for changes the user makes, because m_bUmple is set while the code itself fills the
 * widgets.
 */
#include "import/gui/AlegereColoane.h"

#include "tabular/Tabel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Long headers are cut in the list: the letter and the first words tell the column.
constexpr int kMaxAntet = 40;

// Returns empty when either the row or the cell is missing, so callers can fall back to another
// row.
QString TextCelula(const RandTabel* rand, int iCol) {
    const Celula* c = rand ? rand->La(iCol) : nullptr;
    return c ? QString::fromStdString(c->Afisare()).simplified() : QString();
}

} // namespace

CAlegereColoane::CAlegereColoane(const std::vector<std::string>& campuri, QWidget* pParent)
    : QWidget(pParent) {
    auto* formular = new QWidget;
    auto* form = new QFormLayout(formular);
    m_pAntet = new QSpinBox(this);
    m_pAntet->setObjectName("antet");
    // The range stays 1..1 until a table is given; the SetTabel call at the end sets the real
    // range.
    m_pAntet->setRange(1, 1);
    form->addRow("&Linia antetului:", m_pAntet);
    for (const std::string& camp : campuri) {
        auto* combo = new QComboBox(formular);
        combo->setObjectName(QString::fromStdString(camp));
        combo->setAccessibleName(QString::fromStdString(camp));
        combo->setMinimumContentsLength(kMaxAntet / 2);
        form->addRow(QString::fromStdString(camp + ":"), combo);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_bUmple)
                emit Schimbat();
        });
        m_campuri.push_back(combo);
    }
    connect(m_pAntet, &QSpinBox::valueChanged, this, [this] {
        if (!m_bUmple)
            emit Schimbat();
    });
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(formular);
    scroll->setWidgetResizable(true);

    m_pNota = new QLabel(this);
    m_pNota->setObjectName("nota");
    m_pNota->setWordWrap(true);
    m_pDupaAntete = new QPushButton("Coloanele dupa an&tete", this);
    m_pDupaAntete->setObjectName("dupaAntete");
    m_pDupaAntete->setAutoDefault(false);
    connect(m_pDupaAntete, &QPushButton::clicked, this, &CAlegereColoane::CereDupaAntete);
    auto* sus = new QHBoxLayout;
    sus->addWidget(m_pNota, 1);
    sus->addWidget(m_pDupaAntete);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sus);
    layout->addWidget(scroll, 1);
    // An empty table leaves each combo with only "(nu se citeste)".
    SetTabel(Tabel{}, 1);
}

void CAlegereColoane::SetTabel(const Tabel& tabel, int iLinieAntet) {
    m_bUmple = true;
    int iLatime = 0, iUltimaLinie = 1;
    for (const RandTabel& r : tabel.randuri) {
        // The number of options follows the widest row, and the spin box's upper limit follows the
        // highest line read, which is never below 1.
        iLatime = std::max(iLatime, static_cast<int>(r.celule.size()));
        iUltimaLinie = std::max(iUltimaLinie, r.iLinie);
    }
    const RandTabel* antet = nullptr;
    const RandTabel* deasupra = nullptr;
    for (const RandTabel& r : tabel.randuri) {
        if (r.iLinie == iLinieAntet)
            antet = &r;
        else if (r.iLinie < iLinieAntet)
            deasupra = &r;
    }
    QStringList optiuni;
    for (int i = 0; i < iLatime; ++i) {
        QString text = TextCelula(antet, i);
        if (text.isEmpty())
            text = TextCelula(deasupra, i);
        // A 50-character header becomes its first 37 characters plus "...", which is 40 in all.
        if (text.size() > kMaxAntet)
            text = text.left(kMaxAntet - 3) + "...";
        optiuni << QString::fromStdString(LitereColoana(i + 1)) +
                       (text.isEmpty() ? "" : ": " + text);
    }
    for (QComboBox* combo : m_campuri) {
        // Clearing the combos drops the previous choice; the item data is -1 for "not read" and
        // the column index otherwise.
        combo->clear();
        combo->addItem("(nu se citeste)", -1);
        for (int i = 0; i < iLatime; ++i)
            combo->addItem(optiuni[i], i);
    }
    m_pAntet->setRange(1, iUltimaLinie);
    m_pAntet->setValue(std::clamp(iLinieAntet, 1, iUltimaLinie));
    m_bUmple = false;
}

void CAlegereColoane::SetAlegeri(int iLinieAntet, const std::vector<int>& coloane) {
    m_bUmple = true;
    m_pAntet->setValue(iLinieAntet);
    for (std::size_t i = 0; i < m_campuri.size(); ++i) {
        // A field with no saved entry, or a saved column the table lacks, falls back to item 0,
        // "(nu se citeste)".
        const int iCol = i < coloane.size() ? coloane[i] : -1;
        const int iIndex = m_campuri[i]->findData(iCol);
        m_campuri[i]->setCurrentIndex(iIndex < 0 ? 0 : iIndex);
    }
    m_bUmple = false;
}

std::vector<int> CAlegereColoane::Alegeri() const {
    std::vector<int> out;
    for (QComboBox* combo : m_campuri)
        out.push_back(combo->currentData().isValid() ? combo->currentData().toInt() : -1);
    return out;
}

int CAlegereColoane::LinieAntet() const {
    return m_pAntet->value();
}

void CAlegereColoane::SetNota(const QString& strNota) {
    m_pNota->setText(strNota);
}
