#pragma once
// The window that shows a transfer with the agency's servers while it blocks the program: it
// appears only when the transfer lasts a moment, moves its bar as the bytes go, and its button
// stops the transfer.

#include "exchange/ProgresTransfer.h"

#include <QString>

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

    // The callback to hand to the transfer: it moves the bar (a moving bar while the whole is
    // not known) and answers false once the user has pressed the button.
    ProgresTransfer Functie();
    // Takes the window away, before the outcome is told.
    void Inchide();

private:
    std::unique_ptr<QProgressDialog> m_pDlg;
};
