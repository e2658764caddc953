// Replacing files through a temporary file renamed into place.
#include "pagero/core/SafeFile.h"
#include "pagero/core/StaleFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagero {

namespace {

// The file a path finally names, following symbolic links (also to a file yet to be made).
QString resolveLinks(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    return current;
}

// Suffix of the temporary name after the six characters mkstemps fills in.
constexpr char kTempSuffix[] = ".tmp";

} // namespace

QString DiskErrorText(int iErrno) {
    switch (iErrno) {
    case ENOSPC:
        return QStringLiteral("discul este plin");
    case EDQUOT:
        return QStringLiteral("spatiul permis pe disc este epuizat");
    case EFBIG:
        return QStringLiteral("fisierul depaseste marimea permisa");
    case EACCES:
    case EPERM:
        return QStringLiteral("accesul este interzis");
    case EROFS:
        return QStringLiteral("discul este protejat la scriere");
    case ENOENT:
        return QStringLiteral("dosarul nu exista");
    case ENOTDIR:
        return QStringLiteral("calea nu duce la un dosar");
    case EISDIR:
        return QStringLiteral("in locul fisierului este un dosar");
    case EIO:
        return QStringLiteral("eroare de citire sau scriere pe disc");
    case ENAMETOOLONG:
        return QStringLiteral("numele este prea lung");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("prea multe fisiere deschise");
    default:
        return QString::fromLocal8Bit(strerror(iErrno));
    }
}

SafeFile::SafeFile(const QString& path) : m_path(path) {}

SafeFile::~SafeFile() {
    discard();
}

bool SafeFile::fail(int err) {
    m_failed = true;
    m_reason = m_path.isEmpty() ? QStringLiteral("lipseste numele") : DiskErrorText(err);
    setErrorString(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(m_path, m_reason));
    return false;
}

bool SafeFile::open(OpenMode mode) {
    discard();
    m_failed = false;
    m_reason.clear();
    setErrorString(QString());
    if ((mode & ReadOnly) || !(mode & WriteOnly) || (mode & Append)) {
        setErrorString(QStringLiteral("Fisierul %1 se poate doar scrie din nou.").arg(m_path));
        return false;
    }
    if (m_path.isEmpty()) {
        fail(ENOENT);
        return false;
    }
    m_target = resolveLinks(m_path);
    const QByteArray target = QFile::encodeName(m_target);
    struct stat st = {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return fail(EISDIR);
    m_inPlace = exists && !S_ISREG(st.st_mode);
    if (m_inPlace) {
        m_writePath = m_target;
        m_fd = ::open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    } else {
        const QFileInfo info(m_target);
        // The final name is shortened in the temporary one, which must fit NAME_MAX too.
        QByteArray temp = QFile::encodeName(info.absolutePath()) + "/." +
                          QFile::encodeName(info.fileName()).left(200) + ".XXXXXX" + kTempSuffix;
        // mkstemps creates the file 0600 and exclusively: nobody else can read what is being
        // written, and no existing file is ever taken over. A name the start-up's clean-up
        // would not know for one of these (its random part a plain word) is drawn again.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray name = temp;
            m_fd = ::mkstemps(name.data(), int(sizeof kTempSuffix - 1));
            if (m_fd < 0 || IsStaleFileName(QFileInfo(QFile::decodeName(name)).fileName())) {
                temp = name;
                break;
            }
            ::close(m_fd);
            ::unlink(name.constData());
            m_fd = -1;
        }
        if (m_fd >= 0) {
            m_writePath = QFile::decodeName(temp);
            // Held while the file is written: the start-up's clean-up leaves locked files alone.
            ::flock(m_fd, LOCK_EX | LOCK_NB);
            ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
            // A replaced file keeps the permissions its owner gave it, once it is whole.
            m_mode = exists ? int(st.st_mode & 07777) : -1;
        }
    }
    if (m_fd < 0) {
        const int err = errno;
        m_writePath.clear();
        return fail(err);
    }
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 SafeFile::writeData(const char* data, qint64 len) {
    if (m_fd < 0 || m_failed)
        return -1;
    qint64 left = len;
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        data += n;
        left -= n;
    }
    return len;
}

bool SafeFile::commit() {
    if (m_fd < 0 || m_failed) {
        discard();
        return false;
    }
    // fsync covers what any handle wrote to the file.
    if (::fsync(m_fd) != 0 && !(m_inPlace && (errno == EINVAL || errno == EROFS))) {
        fail(errno);
        discard();
        return false;
    }
    if (m_mode >= 0 && !m_inPlace)
        ::fchmod(m_fd, mode_t(m_mode));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        fail(errno);
        discard();
        return false;
    }
    if (!m_inPlace) {
        if (::rename(QFile::encodeName(m_writePath).constData(),
                     QFile::encodeName(m_target).constData()) != 0) {
            fail(errno);
            discard();
            return false;
        }
        // The rename itself reaches the disk with the folder.
        const int dir = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    m_writePath.clear();
    QIODevice::close();
    return true;
}

void SafeFile::discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_inPlace && !m_writePath.isEmpty())
        ::unlink(QFile::encodeName(m_writePath).constData());
    m_writePath.clear();
    if (isOpen())
        QIODevice::close();
}

bool writeWholeFile(const QString& path, const QByteArray& data, QString* error) {
    SafeFile file(path);
    if (file.open() && file.write(data) == data.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace pagero
