#pragma once
// The columns of one file and how they are read: for every field the import takes (the CNP,
// the name, the norm, the days, the incomes...) the column of the file it is read from, chosen
// from the file's own columns by their letter and header; the line of the header, below which
// the persons stand; and a note saying where the choices came from (the headers, or the
// employer's last import) or why the file's columns could not be found.

#include <QWidget>

#include <string>
#include <vector>

struct Tabel;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class CAlegereColoane : public QWidget {
    Q_OBJECT
public:
    // campuri: the fields' labels, in the order of the choices.
    CAlegereColoane(const std::vector<std::string>& campuri, QWidget* pParent = nullptr);

    // The file's columns offered for every field, their headers read on the given line (and on
    // the line above it for a column whose header spans two); nothing chosen yet. An empty
    // table offers none.
    void SetTabel(const Tabel& tabel, int iLinieAntet);
    // The choices shown: per field a 0-based column or -1 for none.
    void SetAlegeri(int iLinieAntet, const std::vector<int>& coloane);
    std::vector<int> Alegeri() const;
    int LinieAntet() const;
    void SetNota(const QString& strNota);

    QComboBox* Camp(int i) const { return m_campuri.at(static_cast<std::size_t>(i)); }
    QSpinBox* Antet() const { return m_pAntet; }
    QLabel* Nota() const { return m_pNota; }
    QPushButton* DupaAntete() const { return m_pDupaAntete; }

signals:
    // The user changed a choice or the header's line.
    void Schimbat();
    // The user asked for the columns as the headers name them.
    void CereDupaAntete();

private:
    std::vector<QComboBox*> m_campuri;
    QSpinBox* m_pAntet;
    QLabel* m_pNota;
    QPushButton* m_pDupaAntete;
    bool m_bUmple = false; // the choices are being set, not changed by the user
};
