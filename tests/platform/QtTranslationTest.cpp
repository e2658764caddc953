// Qt's own dialogs as the program shows them speak Romanian: the program's file dialogs, the
// print library's file, PDF and printer dialogs, the standard buttons of its questions and the
// edit menu of a text field. Without the translation they would show English texts ("Look in",
// "Name", "Size", "Type", "Date Modified", "Directories", "Cancel", "Cut", ...).
#include "gui/QtTranslation.h"
#include "ShownTexts.h"
#include "gui/FileDialogs.h"
#include "pagero/MorPrint.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

class QtTranslation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(platform::InstallQtTranslation({VORTAPL_BIN_DIR "/translations"}));
    }
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The texts of the dialog that the call opens modally, read once it is up; it is then
    // closed as the user would cancel it.
    QStringList TextsOfModal(const std::function<void()>& open) {
        QStringList texts;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            texts = ShownTexts(*modal);
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->reject();
            else if (auto* dlg = qobject_cast<QDialog*>(modal))
                dlg->reject();
        });
        open();
        return texts;
    }

    QTemporaryDir m_dir;
};

TEST_F(QtTranslation, IsFoundBesideTheProgramOrNotAtAll) {
    EXPECT_FALSE(platform::InstallQtTranslation({m_dir.path().toStdString()}));
    const std::vector<std::string> folders = platform::QtTranslationFolders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath().toStdString() + "/translations");
    EXPECT_TRUE(QString::fromStdString(folders[1]).endsWith("/share/vortapl/translations"));
}

TEST_F(QtTranslation, TheProgramsFileDialogsShowNoEnglish) {
    const std::string start = m_dir.path().toStdString();
    for (platform::FileDialogKind kind :
         {platform::FileDialogKind::Open, platform::FileDialogKind::Save,
          platform::FileDialogKind::Folder}) {
        const bool folder = kind == platform::FileDialogKind::Folder;
        std::unique_ptr<QFileDialog> dlg = platform::BuildFileDialog(
            {kind, "Alegeti fisierul", start, folder ? "" : "Fisiere crypt (*.crypt);;Toate (*)"});
        dlg->setViewMode(QFileDialog::Detail);
        dlg->show();
        QApplication::processEvents();
        const QStringList texts = ShownTexts(*dlg);
        // The columns of the detailed view are there, in Romanian.
        for (const char* column : {"Nume", "Marime", "Tip", "Data modificarii"})
            EXPECT_TRUE(texts.contains(QString::fromLatin1(column)))
                << column << ": " << texts.join(" | ").toStdString();
        if (folder) {
            EXPECT_TRUE(texts.contains(QStringLiteral("Dosare")))
                << texts.join(" | ").toStdString();
        }
        EXPECT_EQ(EnglishWords(texts).join(", ").toStdString(), "");
        // The edit menu of the file name field.
        auto* edit = dlg->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        QStringList entries;
        for (QAction* a : menu->actions())
            entries << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        EXPECT_TRUE(entries.contains(QStringLiteral("Copiaza")))
            << entries.join(" | ").toStdString();
        EXPECT_EQ(EnglishWords(entries).join(", ").toStdString(), "");
        dlg->hide();
    }
}

TEST_F(QtTranslation, ThePrintLibrarysFilePdfAndPrinterDialogsShowNoEnglish) {
    MorPrint::SetDefaultPrinterFactory([] { return MorPrint::MakePdfPrinter(); });
    MorPrint doc;
    ASSERT_EQ(doc.Init(m_dir.path(), 100, 14, 80), 1);
    doc.QWriteLn(QStringLiteral("ANEXA 1"), 3);
    // The PDF's file name, then the question before an existing file is replaced.
    const QStringList fileDialog = TextsOfModal([&] {
        EXPECT_TRUE(MorPrint::AskFileName(nullptr, QStringLiteral("Salveaza PDF"),
                                          QStringLiteral("Fisiere PDF (*.pdf)"), true,
                                          m_dir.filePath(QStringLiteral("anexa.pdf")))
                        .isEmpty());
    });
    EXPECT_TRUE(fileDialog.contains(QStringLiteral("Nume")))
        << fileDialog.join(" | ").toStdString();
    EXPECT_EQ(EnglishWords(fileDialog).join(", ").toStdString(), "");
    const QStringList question = TextsOfModal([] {
        EXPECT_FALSE(MorPrint::AskQuestion(QStringLiteral("Il inlocuiti?"), QStringLiteral("PDF")));
    });
    EXPECT_TRUE(question.contains(QStringLiteral("Da"))) << question.join(" | ").toStdString();
    EXPECT_EQ(EnglishWords(question).join(", ").toStdString(), "");
    // The printer set-up.
    QStringList printer;
    MorPrint::SetDialogHook([&](QDialog& dlg) {
        dlg.show();
        QApplication::processEvents();
        printer = ShownTexts(dlg);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(doc.RunPrinterSetup(nullptr));
    MorPrint::SetDialogHook({});
    MorPrint::SetDefaultPrinterFactory({});
    EXPECT_TRUE(printer.contains(QStringLiteral("Imprimanta")))
        << printer.join(" | ").toStdString();
    EXPECT_EQ(EnglishWords(printer).join(", ").toStdString(), "");
}

} // namespace
