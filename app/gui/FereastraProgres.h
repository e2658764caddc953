#pragma once
// The window that shows a long piece of work while it blocks the program (a transfer with the
// agency's servers, a backup of the database): it appears only when the work lasts a moment,
// moves its bar as the bytes go, and its button (when it has one) stops the work.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

class CFereastraProgres {
public:
    CFereastraProgres(QWidget* pParent, const QString& strText, const QString& strRenunt,
                      Qt::WindowModality modality, int iIntarziereMs);
    ~CFereastraProgres();
    CFereastraProgres(const CFereastraProgres&) = delete;
    CFereastraProgres& operator=(const CFereastraProgres&) = delete;

    // strRenunt empty: the work cannot be stopped, the window has no button.
    // The callback to hand to the work: it moves the bar (a moving bar while the whole is not
    // known) and answers false once the user has pressed the button.
    std::function<bool(std::int64_t iFacut, std::int64_t iTotal)> Functie();
    // Takes the window away, before the outcome is told.
    void Inchide();

private:
    std::unique_ptr<QProgressDialog> m_pDlg;
};
