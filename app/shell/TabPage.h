#pragma once
// The skeleton of the main window's tab pages. A page is a view of the settlement month: it
// shows the month it is given, turns the user's edits into edits of the month, and shows again
// what each edit changed (the month reports it). Every page has a title, its content, an
// optional row of buttons, the lock of a finalized month (nothing can be typed, no button acts)
// and, while no month is open, one line over its bottom that tells what to do next.

#include <QWidget>

#include <string>

struct FoaieScrisa;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace month {
class Month;
struct Schimbari;
} // namespace month

class CTabPage : public QWidget {
    Q_OBJECT
public:
    // strStilTitlu: the title's style sheet (its colour).
    CTabPage(const QString& strTitlu, const QString& strStilTitlu, QWidget* parent = nullptr);

    // The month the page shows; null clears the page. The page follows the month's changes
    // until another month (or none) is set, and is read-only while the month is finalized or
    // only viewed.
    void SetMonth(month::Month* pMonth);
    month::Month* Month() const { return m_pMonth; }
    bool ReadOnly() const;
    // Takes what is still being typed into the month (a cell editor, a field); false when the
    // month refused it, with the reason shown.
    virtual bool CommitEdits();

    // The page's table as a file keeps it (shell/TabelPagina.h): the page's headers and the
    // columns it shows, the values the month holds. False for a page without a table of the
    // month, or while no month is open.
    virtual bool Foaie(FoaieScrisa& foaie) const {
        (void)foaie;
        return false;
    }

    // One line over the bottom of the page telling what to do next; empty hides it.
    void SetHint(const std::string& strHint);
    std::string Hint() const;

    QLabel* Title() const { return m_pTitlu; }

    // The default employer's county code, whenever the header shows the employer: pages whose
    // texts depend on the county word them for it.
    virtual void ShowEmployer(const std::string& strCodJudet) { (void)strCodJudet; }

protected:
    // The page's content goes here, under the title.
    QVBoxLayout* Continut() const { return m_pContinut; }
    // A button of the page's row (created with the row on first use).
    QPushButton* AddButton(const char* szText, const char* szName);
    QHBoxLayout* ButtonRow();

    // The whole month (or the empty page when none) shown anew.
    virtual void ShowMonth() = 0;
    // What an edit changed; the default shows the whole month again.
    virtual void ShowChanges(const month::Schimbari& schimbari);
    // Locks the page's grid (and fields) on a finalized month; the base handles the buttons.
    virtual void Lock(bool bLocked) = 0;

    void resizeEvent(QResizeEvent* e) override;

private:
    void PlaceHint();

    month::Month* m_pMonth = nullptr;
    QLabel* m_pTitlu;
    QVBoxLayout* m_pContinut;
    QHBoxLayout* m_pButoane = nullptr;
    QLabel* m_pHint = nullptr;
};
