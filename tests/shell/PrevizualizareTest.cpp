// Handing a printout to the print library: a document whose working files cannot be written is
// not shown as an empty preview; the user is told why, and with room again it is shown.
#include "shell/Previzualizare.h"
#include "FullDisk.h"
#include "gui/MessageBox.h"
#include "pagero/MorPrint.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Tiparire, AFullDiskIsReportedInsteadOfAnEmptyPreview) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString work = dir.filePath(QStringLiteral("lucru"));
    FullDisk disk(work);
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/LISTE")));
    disk.fill();
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    MorPrint::SetDefaultPrinterFactory([] { return MorPrint::MakePdfPrinter(); });
    std::vector<int> previews; // the page count of every document previewed
    tiparire::SetPreviewHook([&](MorPrint& doc) { previews.push_back(doc.GetPageCount()); });

    tiparire::Document doc;
    doc.iLatime = 80;
    doc.Antet("ANEXA DE PROBA @@R:Pagina %d");
    for (int i = 0; i < 1000; ++i)
        doc.Corp(QStringLiteral("Randul %1 al anexei, cu nume si cod numeric personal").arg(i));
    platform::ScopedMessageRecorder boxes;
    const bool shown = disk.save([&] { return tiparire::Afiseaza(doc); });
    const std::vector<platform::MessageRecord> full = boxes.messages();
    QFile::remove(work + QStringLiteral("/filler"));
    const bool shownWithRoom = tiparire::Afiseaza(doc);

    tiparire::SetPreviewHook({});
    MorPrint::SetDefaultPrinterFactory({});
    QDir::setCurrent(before);

    EXPECT_FALSE(shown);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].text.rfind("Documentul nu poate fi pregatit pentru tiparire.\n"
                                 "Fisierul de lucru ",
                                 0),
              0u)
        << full[0].text;
    EXPECT_NE(full[0].text.find(disk.reason()), std::string::npos) << full[0].text;
    EXPECT_EQ(full[0].caption, "VORTAPL");
    EXPECT_EQ(full[0].icon, platform::Icon::Error);
    EXPECT_TRUE(shownWithRoom);
    ASSERT_EQ(previews.size(), 1u); // only the document that could be laid out
    EXPECT_GT(previews[0], 10);
    // Neither attempt left its working files behind.
    EXPECT_EQ(QDir(work + QStringLiteral("/LISTE")).entryList(QDir::Files), QStringList());
}
