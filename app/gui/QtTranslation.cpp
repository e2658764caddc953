/*
 * Installs the program's Romanian translation of Qt's texts. The candidate folders are taken
 * relative to the program's folder, and the first folder where vortapl_qt_ro loads and installs
 * wins.
 */
#include "gui/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace platform {

std::vector<std::string> QtTranslationFolders() {
    const QDir bin(QCoreApplication::applicationDirPath());
    // cleanPath resolves the "..", so the installed folder is given without it.
    return {bin.filePath(QStringLiteral("translations")).toStdString(),
            QDir::cleanPath(bin.filePath(QStringLiteral("../share/vortapl/translations")))
                .toStdString()};
}

bool InstallQtTranslation(const std::vector<std::string>& folders) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without a running application there is nowhere to install a translation.
    if (!app)
        return false;
    // Owned by the application, so it lives as long as the texts it translates.
    auto* translator = new QTranslator(app);
    // Stops at the first folder where both loading and installing succeed; any later folders are
    // not tried.
    for (const std::string& folder : folders) {
        if (translator->load(QStringLiteral("vortapl_qt_ro"), QString::fromStdString(folder)) &&
            QCoreApplication::installTranslator(translator))
            return true;
    }
    // Deleted when no folder served, so the application keeps no empty translator.
    delete translator;
    return false;
}

} // namespace platform
