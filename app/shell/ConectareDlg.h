#pragma once
// "Conectare la server": the accountant's user name and password for the office's database
// server, asked at start. The password lives only in memory; only the user name can be
// remembered (in the working folder's conexiune.ini).

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;

class CConectareDlg : public QDialog {
    Q_OBJECT
public:
    CConectareDlg(const std::string& strServer, const std::string& strUtilizator, bool bTineMinte,
                  QWidget* parent = nullptr);

    std::string m_strUtilizator;
    std::string m_strParola;
    bool m_bTineMinte = false;

    QLineEdit* Utilizator() const { return m_pUtilizator; }
    QLineEdit* Parola() const { return m_pParola; }
    QCheckBox* TineMinte() const { return m_pTineMinte; }

public slots:
    void accept() override;

private:
    QLineEdit* m_pUtilizator;
    QLineEdit* m_pParola;
    QCheckBox* m_pTineMinte;
};
