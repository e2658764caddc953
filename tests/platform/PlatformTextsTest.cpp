// What the user reads on the program's standard boxes and file dialogs: Qt's own English texts
// never reach the screen.
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {
// Collects the text of every button on the box and sorts it, so the comparison with a case's list
// does not depend on the order Qt lays the buttons out in; for example, OkCancel must give
// {"Anuleaza", "OK"}.
std::vector<std::string> ShownButtons(QMessageBox& box) {
    std::vector<std::string> texts;
    for (QAbstractButton* b : box.buttons())
        texts.push_back(b->text().toStdString());
    std::sort(texts.begin(), texts.end());
    return texts;
}
} // namespace

TEST(PlatformTexts, MessageBoxesHaveRomanianButtons) {
    struct Case {
        platform::Buttons buttons;
        std::vector<std::string> texts; // sorted
    } cases[] = {
        {platform::Buttons::Ok, {"OK"}},
        {platform::Buttons::OkCancel, {"Anuleaza", "OK"}},
        {platform::Buttons::YesNo, {"Da", "Nu"}},
        {platform::Buttons::YesNoCancel, {"Anuleaza", "Da", "Nu"}},
    };
    for (const Case& c : cases) {
        auto box = platform::BuildMessageBox(
            {"Salvati luna?", platform::kCaption, platform::Icon::Question, c.buttons});
        // The caption passed in as platform::kCaption must come out as this window title.
        EXPECT_EQ(box->windowTitle().toStdString(), "VORTAPL");
        EXPECT_EQ(box->text().toStdString(), "Salvati luna?");
        EXPECT_EQ(ShownButtons(*box), c.texts);
    }
}

TEST(PlatformTexts, TheAuditSeesBoxesAnsweredByAHook) {
    std::vector<std::string> seen;
    // SetMessageAudit hands back the audit it replaces, so it can be put back once this box has
    // been answered.
    auto previous = platform::SetMessageAudit(
        [&](const platform::MessageRecord& r) { seen.push_back(r.text); });
    {
        // The recorder answers the next box with the queued No instead of showing it, and the
        // later check on seen shows that such a box still reaches the audit.
        platform::ScopedMessageRecorder rec;
        rec.queue(platform::Answer::No);
        EXPECT_EQ(platform::ShowMessage("Continuati?", "VORTAPL", platform::Icon::Question,
                                        platform::Buttons::YesNo),
                  platform::Answer::No);
    }
    // Restored before the check, so a failing expectation cannot leave the suite without its usual
    // audit.
    platform::SetMessageAudit(std::move(previous)); // the suite's own check on every box
    // Only the box's text is recorded, and only once.
    EXPECT_EQ(seen, std::vector<std::string>{"Continuati?"});
}

TEST(PlatformTexts, FileDialogsHaveRomanianLabels) {
    // Compared below in canonical form, because the dialog reports an absolute, resolved directory
    // and the temporary path may pass through links.
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    struct Case {
        platform::FileDialogKind kind;
        std::string start;
        const char* accept;
        QFileDialog::FileMode mode;
    } cases[] = {
        {platform::FileDialogKind::Open, dir.string(), "Deschide", QFileDialog::ExistingFile},
        {platform::FileDialogKind::Save, (dir / "decont.crypt").string(), "Salveaza",
         QFileDialog::AnyFile},
        {platform::FileDialogKind::Folder, dir.string(), "Alege", QFileDialog::Directory},
    };
    for (const Case& c : cases) {
        auto dlg = platform::BuildFileDialog(
            {c.kind, "Alegeti fisierul", c.start, "Fisiere crypt (*.crypt);;Toate (*)"});
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Alegeti fisierul");
        // Qt's own widget dialog must be used rather than the platform's native one, so its labels
        // can be set and read back.
        EXPECT_TRUE(dlg->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dlg->fileMode(), c.mode);
        EXPECT_EQ(dlg->labelText(QFileDialog::Accept).toStdString(), c.accept);
        EXPECT_EQ(dlg->labelText(QFileDialog::Reject).toStdString(), "Anuleaza");
        EXPECT_EQ(dlg->labelText(QFileDialog::LookIn).toStdString(), "Cauta in:");
        EXPECT_EQ(dlg->labelText(QFileDialog::FileType).toStdString(), "Tip fisier:");
        EXPECT_EQ(std::filesystem::path(dlg->directory().absolutePath().toStdString()),
                  std::filesystem::canonical(dir));
        // Folder dialogs are not checked for filters, but the other two must split the filter
        // string at ";;" into two entries.
        if (c.kind != platform::FileDialogKind::Folder) {
            EXPECT_EQ(dlg->nameFilters().size(), 2);
        }
        // For Save, the start path names a file, so the dialog opens in that file's folder with
        // the name already selected.
        if (c.kind == platform::FileDialogKind::Save) {
            EXPECT_EQ(dlg->selectedFiles().value(0).toStdString(),
                      (std::filesystem::canonical(dir) / "decont.crypt").string());
        }
    }
}
