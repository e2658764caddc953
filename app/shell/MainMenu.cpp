// The main window's menu bar: every command in its pop-up, with its shortcut.
#include "shell/AboutDlg.h"
#include "shell/ComenziCopie.h"
#include "shell/Commands.h"
#include "shell/OptiuniDlg.h"
#include "shell/TabelPagina.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"
#include "gui/ModalDialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Builds the menu bar once, as the window is set up. Every item goes through add, which stores the
// item's command id in its data, routes its trigger to RunCommand and keeps the action in
// m_actions under that id. The closing block binds, through SetCommandHandler, the commands whose
// work is done right here.
void CVORTAPLDlg::BuildMenu() {
    m_pMenuBar = new QMenuBar(this);
    // Returns the new action. The default empty key means the item gets no shortcut and is not
    // added to the window.
    auto add = [this](QMenu* menu, int id, const char* text, QKeySequence key = {}) {
        // The captions are UTF-8 literals, so they are converted with fromUtf8.
        QString caption = QString::fromUtf8(text);
        // The caption names its key ("... [CTRL + N]"); a tab before that part puts it in the
        // menu's key column, in place of the shortcut Qt would add a second time.
        if (!key.isEmpty())
            if (qsizetype at = caption.lastIndexOf(" ["); at > 0)
                caption[at] = '\t';
        // The caption already carries the tab when the item has a key, so the key text lands in
        // the menu's right column. For example, "Adaugare luna curenta [CTRL + N]" becomes
        // "Adaugare luna curenta\t[CTRL + N]". A caption with no " [" (index -1) is left
        // unchanged.
        QAction* a = menu->addAction(caption);
        a->setData(id);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            // With WindowShortcut, the key fires only while this window, or a widget inside it, is
            // the active window.
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a); // shortcuts work whichever child has the focus
        }
        // The id is captured by value, so each action dispatches its own command no matter which
        // item was built last.
        connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
        // A second add with the same id would replace the stored action in m_actions.
        m_actions[id] = a;
        return a;
    };

    QMenu* luna = m_pMenuBar->addMenu("&Subventii si Scutiri");
    add(luna, cmd::AdaugareLuna, "Adaugare luna curenta [CTRL + N]", QKeySequence("Ctrl+N"));
    add(luna, cmd::VizualizareLuna, "Vizualizare luna existenta");
    luna->addSeparator();
    add(luna, cmd::SalvareLuna, "Salvare luna curenta [CTRL + S]", QKeySequence("Ctrl+S"));
    add(luna, cmd::FinalizareLuna, "Finalizare luna curenta [CTRL + SHIFT + S]",
        QKeySequence("Ctrl+Shift+S"));
    add(luna, cmd::RedeschideLuna, "Redeschide luna finala");
    luna->addSeparator();
    add(luna, cmd::Renuntare, "Renuntare");

    QMenu* imp = m_pMenuBar->addMenu("&Import");
    add(imp, cmd::ImportConventii, "Import conventii KRENO");
    add(imp, cmd::ImportPontajStat, "Import pontaj si stat de plata din fisiere");

    QMenu* exp = m_pMenuBar->addMenu("&Export");
    add(exp, cmd::ExportAnexe, "Export anexe pentru depunere KRENO");
    add(exp, cmd::SalveazaPeServer, "Salveaza decont pe serverul KRENO");
    exp->addSeparator();
    add(exp, cmd::SalveazaTabelPagina, "Salveaza tabelul paginii (XLSX sau CSV) [CTRL + E]",
        QKeySequence("Ctrl+E"));

    QMenu* nom = m_pMenuBar->addMenu("&Nomenclatoare");
    add(nom, cmd::ConstanteSistem, "Constante Sistem");
    nom->addSeparator();
    QMenu* agenti = nom->addMenu("&Agenti");
    add(agenti, cmd::AdaugareAgent, "Adaugare agent nou");
    add(agenti, cmd::ModificareAgent, "Modificare agent existent");
    agenti->addSeparator();
    add(agenti, cmd::SetareAgentImplicit, "Setare agent implicit");

    QMenu* tip = m_pMenuBar->addMenu("&Tiparire Anexe");
    add(tip, cmd::PrintCentralizator, "Centralizator Subventii");
    tip->addSeparator();
    add(tip, cmd::PrintPontaj, "Extras din Pontaj");
    add(tip, cmd::PrintStatPlata, "Extras din statul de plata");
    tip->addSeparator();
    add(tip, cmd::PrintArt80, "Anexa Art. 80");
    add(tip, cmd::PrintArt85, "Anexa Art. 85");
    add(tip, cmd::PrintL116, "Anexa Legea 116");
    add(tip, cmd::PrintL72, "Anexa Legea 72");
    add(tip, cmd::PrintArt93_4, "Anexa Art. 93^4");

    QMenu* opt = m_pMenuBar->addMenu("&Optiuni suplimentare");
    add(opt, cmd::Ajutor, "Ajutor");
    add(opt, cmd::OptiuniAplicatie, "Optiuni aplicatie");
    add(opt, cmd::DespreAplicatie, "Despre aplicatie");
    opt->addSeparator();
    add(opt, cmd::VerificaVersiune, "Verifica versiune noua");
    add(opt, cmd::ActualizeazaSarbatori, "Actualizeaza sarbatorile legale de pe site-ul VORT");
    opt->addSeparator();
    add(opt, cmd::CopieSiguranta, "Copie de siguranta...");
    add(opt, cmd::RestaurareCopie, "Restaurare din copie...");
    opt->addSeparator();
    // "&Iesire [ALT+X]" contains " [" past index 0, so its key text also moves to the key column.
    // The ampersand still marks the menu mnemonic.
    add(opt, cmd::Iesire, "&Iesire [ALT+X]", QKeySequence("Alt+X"));

    // Exit rejects the window's dialog, which closes it the same way a cancel does.
    SetCommandHandler(cmd::Iesire, [this] { reject(); });
    SetCommandHandler(cmd::DespreAplicatie, [this] {
        CAboutDlg dlg(this);
        platform::RunModal(dlg);
    });
    SetCommandHandler(cmd::OptiuniAplicatie, [this] {
        COptiuniDlg dlg(this);
        // The web options are read again only after the user leaves with Salveaza. A cancel leaves
        // the application's options as they were.
        if (platform::RunModal(dlg) == QDialog::Accepted)
            theApp().ReadWebOptions();
    });
    SetCommandHandler(cmd::Ajutor, [this] { OnAjutor(); });
    SetCommandHandler(cmd::SalveazaTabelPagina, [this] { tabelpagina::SalveazaTabelPagina(*this); });
    SetCommandHandler(cmd::CopieSiguranta, [this] { copie::FaCopieSiguranta(*this); });
    SetCommandHandler(cmd::RestaurareCopie, [this] { copie::RestaureazaDinCopie(*this); });
    SetCommandHandler(cmd::ModificareAgent, [this] { OnModificareAgent(); });
    SetCommandHandler(cmd::SetareAgentImplicit, [this] { OnSetareAgentImplicit(); });
    SetCommandHandler(cmd::AdaugareAgent, [this] {
        // When no employer editor has been set, the command goes to RunCommand with -1, an id that
        // none of the actions above carry.
        if (!m_runEmployerEditor)
            return RunCommand(-1);
        // The header is refreshed only when the editor returns true.
        if (m_runEmployerEditor(""))
            RefreshHeader();
    });
}
