/*
 * Wraps a QProgressDialog held by unique_ptr. The constructor starts it with the range 0..0, which
 * Qt shows as a busy bar. Functie returns the callback the work calls with bytes done and the
 * total. Inchide hides the window. Auto-close and auto-reset are off, so reaching the maximum does
 * not close the window before Inchide is called.
 */
#include "gui/FereastraProgres.h"

#include <QProgressDialog>

#include <algorithm>

namespace {
// The bar's steps when the whole is known.
constexpr int kPasi = 1000;
} // namespace

CFereastraProgres::CFereastraProgres(QWidget* pParent, const QString& strText,
                                     const QString& strRenunt, Qt::WindowModality modality,
                                     int iIntarziereMs)
    : m_pDlg(std::make_unique<QProgressDialog>(strText, strRenunt, 0, 0, pParent)) {
    // An empty cancel text removes the button entirely, so wasCanceled can never become true.
    if (strRenunt.isEmpty())
        m_pDlg->setCancelButton(nullptr);
    m_pDlg->setWindowTitle("VORTAPL");
    m_pDlg->setWindowModality(modality);
    m_pDlg->setMinimumDuration(iIntarziereMs);
    m_pDlg->setAutoClose(false);
    m_pDlg->setAutoReset(false);
    m_pDlg->setValue(0); // starts the delay after which the window appears
}

CFereastraProgres::~CFereastraProgres() = default;

std::function<bool(std::int64_t, std::int64_t)> CFereastraProgres::Functie() {
    return [this](std::int64_t iFacut, std::int64_t iTotal) {
        if (m_pDlg->wasCanceled())
            return false;
        // An unknown total (zero or less) leaves the range at 0..0, so the bar keeps moving as a
        // busy indicator.
        if (iTotal > 0) {
            if (m_pDlg->maximum() != kPasi)
                m_pDlg->setMaximum(kPasi);
            // Done is clamped to the total. For example, 300 of 1200 bytes gives 300*1000/1200 =
            // 250 steps, and 1500 of 1200 stays at 1000.
            const auto iPas =
                static_cast<int>(std::min<std::int64_t>(iFacut, iTotal) * kPasi / iTotal);
            // Calls setValue only when the step changes, because each call on a modal dialog also
            // processes events.
            if (iPas != m_pDlg->value())
                m_pDlg->setValue(iPas);
        }
        // Checked again because the setValue above may process a click on the button.
        return !m_pDlg->wasCanceled();
    };
}

void CFereastraProgres::Inchide() {
    // reset before hide, so a later use of the same window starts from an empty bar.
    m_pDlg->reset();
    m_pDlg->hide();
}
