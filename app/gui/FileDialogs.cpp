/*
 * File and folder dialogs. Each request goes through ask, which gives it to the installed hook
 * when one is set. Otherwise ask builds a Qt (non-native) dialog with BuildFileDialog and runs it.
 * The three public functions differ only in the dialog kind, and Folder passes no filter. A
 * cancel, an empty selection or an empty chosen path all become nullopt.
 */
#include "FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {
namespace {
FileDialogHook& hook() {
    static FileDialogHook h;
    return h;
}

std::optional<std::string> ask(const FileDialogRequest& r) {
    if (hook())
        return hook()(r);
    std::unique_ptr<QFileDialog> dlg = BuildFileDialog(r);
    // A rejected dialog and an accepted one with no selection give the same answer as a cancel.
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dlg->selectedFiles().constFirst();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}
} // namespace

std::unique_ptr<QFileDialog> BuildFileDialog(const FileDialogRequest& r) {
    auto dlg = std::make_unique<QFileDialog>(QApplication::activeWindow(),
                                             QString::fromStdString(r.caption));
    // Set to non-native so the labels set below take effect.
    dlg->setOption(QFileDialog::DontUseNativeDialog, true);
    const QString start = QString::fromStdString(r.startPath);
    switch (r.kind) {
    case FileDialogKind::Open:
        dlg->setAcceptMode(QFileDialog::AcceptOpen);
        dlg->setFileMode(QFileDialog::ExistingFile);
        dlg->setLabelText(QFileDialog::Accept, QStringLiteral("Deschide"));
        break;
    case FileDialogKind::Save:
        dlg->setAcceptMode(QFileDialog::AcceptSave);
        dlg->setFileMode(QFileDialog::AnyFile);
        dlg->setLabelText(QFileDialog::Accept, QStringLiteral("Salveaza"));
        break;
    case FileDialogKind::Folder:
        dlg->setAcceptMode(QFileDialog::AcceptOpen);
        dlg->setFileMode(QFileDialog::Directory);
        dlg->setOption(QFileDialog::ShowDirsOnly, true);
        dlg->setLabelText(QFileDialog::Accept, QStringLiteral("Alege"));
        break;
    }
    dlg->setLabelText(QFileDialog::LookIn, QStringLiteral("Cauta in:"));
    dlg->setLabelText(QFileDialog::FileName, r.kind == FileDialogKind::Folder
                                                 ? QStringLiteral("Dosar:")
                                                 : QStringLiteral("Nume fisier:"));
    dlg->setLabelText(QFileDialog::FileType, QStringLiteral("Tip fisier:"));
    dlg->setLabelText(QFileDialog::Reject, QStringLiteral("Anuleaza"));
    // Filters are separated by ";;". For example, "Fisiere crypt (*.crypt);;Toate (*)" gives two
    // entries in the type list.
    if (!r.filter.empty())
        dlg->setNameFilters(QString::fromStdString(r.filter).split(QStringLiteral(";;")));
    // A suggested file name starts the dialog in its folder with the name filled in.
    const QFileInfo info(start);
    // For Open and Save, a start path that is not an existing folder is treated as a file. For
    // example, "/home/u/a.crypt" opens /home/u with "a.crypt" filled in. An existing folder, or
    // any path for Folder, only sets the directory. An empty path leaves Qt's default directory.
    if (!start.isEmpty() && r.kind != FileDialogKind::Folder && !info.isDir()) {
        dlg->setDirectory(info.absolutePath());
        dlg->selectFile(info.fileName());
    } else if (!start.isEmpty()) {
        dlg->setDirectory(start);
    }
    return dlg;
}

void SetFileDialogHook(FileDialogHook h) {
    hook() = std::move(h);
}

std::optional<std::string> GetOpenFileName(const std::string& caption, const std::string& startPath,
                                           const std::string& filter) {
    return ask({FileDialogKind::Open, caption, startPath, filter});
}
std::optional<std::string> GetSaveFileName(const std::string& caption, const std::string& startPath,
                                           const std::string& filter) {
    return ask({FileDialogKind::Save, caption, startPath, filter});
}
std::optional<std::string> GetExistingDirectory(const std::string& caption,
                                                const std::string& startPath) {
    // Folder requests carry no filter.
    return ask({FileDialogKind::Folder, caption, startPath, {}});
}

} // namespace platform
