/*
 * Runs the program's main window: the header labels, the tab strip and its nine pages, and the
 * menu, all kept in step with one open month. SetMonth gives the month to every page and then
 * updates menu state, next-step hints and header, in that order. Every menu command goes through
 * RunCommand, which drops disabled commands, checks the database file for those that need it, and
 * calls the handler another part registered. Closing always goes through reject, which asks before
 * abandoning an editable month; m_bClosing then lets closeEvent accept the close.
 */
#include "shell/VORTAPLDlg.h"

#include "core/DbOperation.h"
#include "core/IstoricDecont.h"
#include "core/PasulUrmator.h"
#include "core/Queries.h"
#include "core/TraceLog.h"
#include "gui/Desktop.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/ModalDialog.h"
#include "month/Month.h"
#include "shell/AboutDlg.h"
#include "shell/Commands.h"
#include "shell/GetTextDlg.h"
#include "shell/LunaDecont.h"
#include "shell/TabPage.h"
#include "shell/VORTAPLApp.h"
#include "widgets/TabStrip.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QUrl>

#include <cstdio>
#include <filesystem>

const char* CVORTAPLDlg::TabTitle(int iTab) {
    static const char* titles[TabCount] = {"Subventii Centralizator",
                                           "Date Conventii-Date Angajator",
                                           "Pontaj",
                                           "Stat de Plata",
                                           "Tabel Articol 80",
                                           "Tabel Articol 85",
                                           "Tabel Legea 116",
                                           "Tabel Legea 72",
                                           "Tabel Art. 93^4"};
    // An index outside 0..TabCount-1 gets an empty title instead of reading past the table.
    return iTab >= 0 && iTab < TabCount ? titles[iTab] : "";
}

CVORTAPLDlg::CVORTAPLDlg(const std::vector<CTabPage*>& pages, QWidget* parent)
    : QDialog(parent), m_pages(pages) {
    setWindowTitle(QString("VORTAPL - Decont subventii si scutiri, versiunea %1")
                       .arg(QString::fromStdString(theApp().m_strVersiune)));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(800, 500);

    QFont big("Arial");
    big.setPixelSize(18);
    big.setBold(true);
    // Labels 0–4 are CIF, name, month, state and history (see HeaderLabel); only CIF and month get
    // the large bold font, and month, state and history are right-aligned.
    for (int i = 0; i < 5; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setStyleSheet("color: rgb(28, 0, 255); background: transparent;");
    }
    m_labels[0]->setFont(big);
    m_labels[2]->setFont(big);
    m_labels[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labels[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labels[4]->setObjectName("IstoricDecont");

    m_pTabs = new CTabStrip(this);
    for (int i = 0; i < TabCount; ++i)
        m_pTabs->AddTab(TabTitle(i));
    // The pages become children of this window, so Qt destroys them with it; LayoutChildren later
    // gives them their places.
    for (CTabPage* p : m_pages) {
        p->setParent(this);
        p->show();
    }
    connect(m_pTabs, &CTabStrip::CurrentChanged, this, &CVORTAPLDlg::ShowTab);

    BuildMenu();
    m_pLuna = new CLunaDecont(*this);
    ShowTab(0);
    // With no month, this fills the header with "NEDEFINITA", enables only the commands that need
    // no month, and shows the next-step hint on every page.
    SetMonth(nullptr);
}

CVORTAPLDlg::~CVORTAPLDlg() {
    // The pages stop showing the month open before the month goes, and the month before the
    // pages: both are children, destroyed in the order they were made.
    for (CTabPage* p : m_pages)
        if (p)
            p->SetMonth(nullptr);
    m_pMonth = nullptr;
    delete m_pLuna;
    m_pLuna = nullptr;
}

bool CVORTAPLDlg::LunaFinalizata() const {
    return m_pMonth && m_pMonth->Finalizata();
}

bool CVORTAPLDlg::LunaBlocata() const {
    return m_pMonth && m_pMonth->Blocata();
}

void CVORTAPLDlg::SetMonth(month::Month* pMonth) {
    m_pMonth = pMonth;
    // Opening a month drops the sentence about the last action; closing one (null) keeps it, so
    // the hint after closing still starts with it.
    if (pMonth)
        m_strInainte.clear();
    // The conventions page comes before the pages of the persons, the summary first of all:
    // every page shows the same month.
    for (CTabPage* p : m_pages)
        if (p)
            p->SetMonth(pMonth);
    UpdateMenuState();
    RefreshHints(m_strInainte);
    RefreshHeader();
}

void CVORTAPLDlg::RefreshHints(const std::string& strInainte) {
    m_strInainte = strInainte;
    std::string strHint;
    if (!m_pMonth) {
        // Only with no month open is a hint worked out, from the database's start-up state; with a
        // month open every page gets an empty hint, which clears any hint shown before.
        strHint = PasulUrmator(CitesteStarePornire(theApp().m_db));
        if (!strInainte.empty())
            strHint = strInainte + "\n" + strHint;
    }
    for (CTabPage* p : m_pages)
        if (p)
            p->SetHint(strHint);
}

void CVORTAPLDlg::RefreshHeader() {
    std::string cif, den, jud;
    // The default employer's CIF, name and county; the CIF is also stored on the application
    // object and the county goes to every page.
    GetDateAgentImplicit(theApp().m_db, cif, den, jud);
    theApp().m_strCIF = cif;
    for (CTabPage* p : m_pages)
        if (p)
            p->ShowEmployer(jud);

    m_labels[0]->setText(QString::fromStdString("CIF/CUI: " + cif));
    m_labels[1]->setText(QString::fromStdString("DENUMIRE: " + den));
    // Who saved, finalized and reopened the month; a month that records nothing (saved before
    // the program kept it) shows no line, and the tabs keep their place.
    const std::string strIstoric = m_pMonth ? core::TextIstoric(m_pMonth->Istoric()) : "";
    // The layout is redone only when the history text changes, because an empty history hides its
    // line and moves the tabs and pages up by 18 pixels.
    if (m_labels[4]->text().toStdString() != strIstoric) {
        m_labels[4]->setText(QString::fromStdString(strIstoric));
        LayoutChildren();
    }
    if (!m_pMonth) {
        m_labels[2]->setText("LUNA LUCRU: NEDEFINITA");
        m_labels[3]->setText("-");
        return;
    }
    char buf[64];
    // Month padded to two digits and year to four: month 3 prints as "03." followed by the year.
    std::snprintf(buf, sizeof buf, "LUNA LUCRU: %02d.%4d", m_pMonth->Key().iLuna,
                  m_pMonth->Key().iAn);
    m_labels[2]->setText(buf);
    // A finalized month shows FINALIZATA even if it is also only being viewed; the view-only label
    // is checked second.
    m_labels[3]->setText(m_pMonth->Finalizata()         ? "FINALIZATA"
                         : m_pMonth->DoarVizualizare() ? "IN CONSTRUCTIE (DOAR VIZUALIZARE)"
                                                       : "IN CONSTRUCTIE");
}

void CVORTAPLDlg::UpdateMenuState() {
    const bool o = LunaDeschisa();
    const bool z = LunaFinalizata();
    auto set = [this](int id, bool on) {
        if (QAction* a = Action(id))
            a->setEnabled(on);
    };
    // Save, finalize and import change the month, so they also need it to be unblocked (neither
    // finalized nor view-only).
    for (int id : {cmd::SalvareLuna, cmd::FinalizareLuna, cmd::ImportPontajStat})
        set(id, o && !LunaBlocata());
    for (int id : {cmd::Renuntare, cmd::SalveazaTabelPagina})
        set(id, o);
    // Commands that change the database's setup or switch month are enabled only while no month is
    // open.
    for (int id :
         {cmd::AdaugareLuna, cmd::VizualizareLuna, cmd::RedeschideLuna, cmd::ImportConventii,
          cmd::ConstanteSistem, cmd::AdaugareAgent, cmd::ModificareAgent, cmd::SetareAgentImplicit,
          cmd::OptiuniAplicatie, cmd::VerificaVersiune, cmd::ActualizeazaSarbatori,
          cmd::CopieSiguranta, cmd::RestaurareCopie})
        set(id, !o);
    // Export, upload and printing need a finalized month, so they stay disabled while it is still
    // being built.
    for (int id : {cmd::ExportAnexe, cmd::SalveazaPeServer, cmd::PrintCentralizator,
                   cmd::PrintPontaj, cmd::PrintStatPlata, cmd::PrintArt80, cmd::PrintArt85,
                   cmd::PrintL116, cmd::PrintL72, cmd::PrintArt93_4})
        set(id, o && z);
}

void CVORTAPLDlg::ShowTab(int iTab) {
    // Every page is hidden first, so an out-of-range index leaves no page shown.
    for (CTabPage* p : m_pages)
        p->hide();
    if (iTab < 0 || iTab >= static_cast<int>(m_pages.size()))
        return;
    // SetCurrent emits CurrentChanged, which calls ShowTab again with the same index; that second
    // call finds Current() equal and goes on without recursing further.
    if (m_pTabs->Current() != iTab)
        m_pTabs->SetCurrent(iTab); // comes back here through CurrentChanged
    m_pages[static_cast<size_t>(iTab)]->show();
}

void CVORTAPLDlg::SetCommandHandler(int iCommand, std::function<void()> handler) {
    m_handlers[iCommand] = std::move(handler);
}

QAction* CVORTAPLDlg::Action(int iCommand) const {
    auto it = m_actions.find(iCommand);
    return it == m_actions.end() ? nullptr : it->second;
}

void CVORTAPLDlg::RunCommand(int iCommand) {
    // Alt+X is a second way to exit and is handled exactly as the exit command, including its
    // enabled check.
    if (iCommand == cmd::IesireAltX)
        iCommand = cmd::Iesire;
    // A disabled action can still be reached by shortcut or by a direct call; this check makes
    // that do nothing. A command with no QAction is not blocked here.
    if (QAction* a = Action(iCommand); a && !a->isEnabled())
        return;
    // Every command but those that only read what is on screen or leave needs the database
    // the program opened.
    const bool bCitesteDoarEcranul =
        iCommand == cmd::Iesire || iCommand == cmd::Renuntare || iCommand == cmd::Ajutor ||
        iCommand == cmd::DespreAplicatie || iCommand == cmd::PrintCentralizator ||
        iCommand == cmd::PrintPontaj || iCommand == cmd::PrintStatPlata ||
        iCommand == cmd::PrintArt80 || iCommand == cmd::PrintArt85 || iCommand == cmd::PrintL116 ||
        iCommand == cmd::PrintL72 || iCommand == cmd::PrintArt93_4;
    // When the database file is not the one opened, the command is not run at all, even after the
    // user writes a copy of it.
    if (!bCitesteDoarEcranul && !BazaPrezenta())
        return;
    auto it = m_handlers.find(iCommand);
    if (it != m_handlers.end() && it->second) {
        it->second();
        // An employer or the constants may have just been added.
        if (!LunaDeschisa())
            RefreshHints(m_strInainte);
        return;
    }
    platform::ShowMessage("Functie indisponibila in aceasta versiune.", "VORTAPL",
                          platform::Icon::Information);
}

bool CVORTAPLDlg::BazaPrezenta() {
    const core::FisierBaza& fisier = theApp().m_fisierBaza;
    const std::string strProblema = fisier.Verifica();
    // Verifica returns the problem as text, empty when the file is still the one opened.
    if (strProblema.empty())
        return true;
    core::WriteLog(core::ErrorLine("CVORTAPLDlg::RunCommand()", strProblema));
    if (platform::ShowMessage(
            strProblema + "\n\nComanda nu a fost executata; ce este pe ecran ramane "
                          "deschis.\nScrieti baza de date deschisa intr-un loc ales de "
                          "dumneavoastra?",
            "VORTAPL", platform::Icon::Warning, platform::Buttons::YesNo) != platform::Answer::Yes)
        return false;
    const auto dest = platform::GetSaveFileName("Scrieti baza de date deschisa", fisier.Cale(),
                                                "Baza de date (*.DAT);;Toate (*)");
    // A cancelled dialog, or an empty name, stops here without writing anything.
    if (!dest || dest->empty())
        return false;
    const std::string strEroare = fisier.CopiazaDeschisa(*dest);
    platform::ShowMessage(
        strEroare.empty() ? "Baza de date deschisa a fost scrisa in\n" + *dest +
                                "\n\nInchideti programul si mutati fisierul, cu numele " +
                                core::kDatabaseFile + ", intr-un dosar de lucru."
                          : strEroare,
        "VORTAPL", strEroare.empty() ? platform::Icon::Information : platform::Icon::Error);
    // The result is false on every path past the check, so the command the user asked for is never
    // run once the file has a problem.
    return false;
}

bool CVORTAPLDlg::AskCIF(std::string& strCIF) {
    CGetTextDlg dlg("Introduceti CIF/CUI-ul agentului:", "Preluare CIF/CUI", this);
    if (platform::RunModal(dlg) != QDialog::Accepted)
        return false;
    strCIF = dlg.m_strText;
    // strCIF already holds the typed text even when false is returned for an unknown CIF; callers
    // should use it only on true.
    if (!IsAgentDefined(theApp().m_db, strCIF)) {
        platform::ShowMessage("Codul fiscal introdus nu exista in baza de date!", "VORTAPL",
                              platform::Icon::Error);
        return false;
    }
    return true;
}

void CVORTAPLDlg::OnModificareAgent() {
    std::string cif;
    if (!AskCIF(cif))
        return;
    if (!m_runEmployerEditor) {
        platform::ShowMessage("Functie indisponibila in aceasta versiune.", "VORTAPL",
                              platform::Icon::Information);
        return;
    }
    // The header is refreshed only when the editor reports it saved, because the name or CIF of
    // the default employer may have changed.
    if (m_runEmployerEditor(cif))
        RefreshHeader();
}

void CVORTAPLDlg::OnSetareAgentImplicit() {
    std::string cif;
    if (!AskCIF(cif))
        return;
    if (SetAgentImplicit(theApp().m_db, cif)) {
        platform::ShowMessage("Agent implicit setat cu SUCCES!", "VORTAPL",
                              platform::Icon::Information);
        RefreshHeader();
    }
}

std::string CVORTAPLDlg::HelpDocument() {
    // Beside the program in the build, under share/vortapl once installed.
    const std::filesystem::path dir = QCoreApplication::applicationDirPath().toStdString();
    // The folder of the executable comes first, then the install layout one level up; the first
    // regular file found wins.
    for (const std::filesystem::path& p :
         {dir / kHelpFile, dir / ".." / "share" / "vortapl" / kHelpFile}) {
        // The error_code overloads keep a missing or unreadable path from throwing; that path just
        // counts as not found.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec))
            return std::filesystem::weakly_canonical(p, ec).string();
    }
    return {};
}

void CVORTAPLDlg::OnAjutor() {
    const std::string file = HelpDocument();
    if (file.empty()) {
        platform::ShowMessage(std::string("Documentul de ajutor ") + kHelpFile +
                                  " nu a fost gasit langa program. Reinstalati programul.",
                              "VORTAPL", platform::Icon::Warning);
        return;
    }
    const std::string url =
        QUrl::fromLocalFile(QString::fromStdString(file)).toString().toStdString();
    if (!platform::OpenUrl(url))
        platform::ShowMessage("Documentul de ajutor nu a putut fi deschis: nu exista un program "
                              "care sa afiseze pagini HTML. Deschideti-l direct din " +
                                  file,
                              "VORTAPL", platform::Icon::Warning);
}

// Left empty so Enter closes nothing; the window closes only through reject.
void CVORTAPLDlg::accept() {}

void CVORTAPLDlg::reject() {
    // The question comes up only for a month that can be edited; a closed, finalized or view-only
    // month closes at once.
    if (LunaDeschisa() && !LunaBlocata() &&
        platform::ShowMessage("Abandonam modificarile curente?", "VORTAPL",
                              platform::Icon::Question,
                              platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // Set before QDialog::reject, so the closeEvent that closing the window produces is accepted,
    // not sent back here.
    m_bClosing = true;
    QDialog::reject();
}

void CVORTAPLDlg::CloseAbandoningMonth() {
    // Same flag as reject, but with no question: an open month is abandoned without confirmation.
    m_bClosing = true;
    QDialog::reject();
}

void CVORTAPLDlg::closeEvent(QCloseEvent* e) {
    if (m_bClosing) {
        e->accept();
        return;
    }
    // The close box is refused here and sent through reject, so it asks the same question as
    // Escape and the exit command.
    e->ignore();
    reject();
}

void CVORTAPLDlg::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    LayoutChildren();
}

void CVORTAPLDlg::LayoutChildren() {
    // Everything is placed by hand below the menu bar. With a menu bar 22 pixels high and no
    // history line the tabs start at 72 and the pages at 96; with a history line, at 90 and 114.
    const int top = m_pMenuBar ? m_pMenuBar->sizeHint().height() : 0;
    const int w = width(), h = height();
    if (m_pMenuBar)
        m_pMenuBar->setGeometry(0, 0, w, top);
    m_labels[0]->setGeometry(5, top + 5, 350, 20);
    m_labels[1]->setGeometry(5, top + 25, 500, 15);
    // The month and state labels are kept 255 pixels from the right edge whatever the width.
    m_labels[2]->setGeometry(w - 255, top + 5, 250, 20);
    m_labels[3]->setGeometry(w - 255, top + 25, 250, 20);
    // The month's history, when it has one, is a line of its own above the tabs.
    const int istoric = m_labels[4]->text().isEmpty() ? 0 : 18;
    m_labels[4]->setGeometry(5, top + 48, std::max(0, w - 10), 16);
    m_labels[4]->setVisible(istoric > 0);
    m_pTabs->setGeometry(0, top + 50 + istoric, w, 24);
    const int pageTop = top + 50 + istoric + 24;
    for (CTabPage* p : m_pages)
        p->setGeometry(5, pageTop, std::max(0, w - 10), std::max(0, h - pageTop - 5));
    // Shows again only the page of the current tab, after the geometry of all pages changed.
    ShowTab(m_pTabs->Current());
}
