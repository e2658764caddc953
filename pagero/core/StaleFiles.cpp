// Removing the temporary files of saves and documents cut short.
#include "pagero/core/StaleFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagero {

namespace {

// Younger files are left alone: between its creation and its lock a file is not yet marked.
constexpr qint64 kGraceSeconds = 10;

} // namespace

bool IsStaleFileName(const QString& strName) {
    // The six characters mkstemp fills in are random letters and digits. A word in their place
    // (".notes.txt.backup") is the user's name for a file, not one of these: at least two of
    // lower case, upper case and digits must appear.
    auto random = [](const QString& six) {
        const bool lower = six.contains(QRegularExpression(QStringLiteral("[a-z]")));
        const bool upper = six.contains(QRegularExpression(QStringLiteral("[A-Z]")));
        const bool digit = six.contains(QRegularExpression(QStringLiteral("[0-9]")));
        return int(lower) + int(upper) + int(digit) >= 2;
    };
    static const QRegularExpression saved[] = {
        // a save's temporary file: ".NAME.XXXXXX.tmp"
        QRegularExpression(QStringLiteral("^\\..+\\.([A-Za-z0-9]{6})\\.tmp$")),
        // the documents' earlier ".NAME.XXXXXX" (PDF, text and document files)
        QRegularExpression(QStringLiteral("^\\..+\\.(?:pdf|txt|ipd|mpd)\\.([A-Za-z0-9]{6})$"),
                           QRegularExpression::CaseInsensitiveOption),
    };
    for (const QRegularExpression& re : saved)
        if (const QRegularExpressionMatch m = re.match(strName); m.hasMatch())
            return random(m.captured(1));
    static const QRegularExpression others[] = {
        // the transfer files' earlier ".NAME.<16 hex digits>.tmp"
        QRegularExpression(QStringLiteral("^\\..+\\.[0-9a-f]{16}\\.tmp$")),
        // the working files of a print document
        QRegularExpression(QStringLiteral("^(ipd|dpd)[A-Za-z0-9]{6}\\.tmp$")),
    };
    for (const QRegularExpression& re : others)
        if (re.match(strName).hasMatch())
            return true;
    return false;
}

QStringList RemoveStaleFiles(const QStringList& folders) {
    QStringList removed;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QStringList names =
            dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString& name : names) {
            if (!IsStaleFileName(name))
                continue;
            const QString path = dir.filePath(name);
            const QByteArray encoded = QFile::encodeName(path);
            const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat st = {};
            // Only this user's plain files, unchanged for a while and locked by nobody.
            const bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                               st.st_uid == ::geteuid() && now - st.st_mtime >= kGraceSeconds &&
                               ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (stale && ::unlink(encoded.constData()) == 0)
                removed.append(path);
            ::close(fd);
        }
    }
    return removed;
}

} // namespace pagero
