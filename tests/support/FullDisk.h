#pragma once
// A folder whose disk is full, for the tests of what a full disk does to a save. Root mounts a
// small tmpfs there and fills it; otherwise the process gets a file-size limit while the save
// runs, so that writes fail as on a full disk (with "file too large" instead of "no space").

#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

class FullDisk {
public:
    explicit FullDisk(const QString& dir) : m_dir(dir) {
        QDir().mkpath(dir);
        m_mounted = geteuid() == 0 && mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0,
                                            "size=256k") == 0;
    }
    ~FullDisk() {
        if (m_mounted)
            umount(QFile::encodeName(m_dir).constData());
    }
    bool mounted() const { return m_mounted; }
    // The reason a save gives on this disk.
    const char* reason() const {
        return m_mounted ? "discul este plin" : "fisierul depaseste marimea permisa";
    }
    // Fills what is left of the tmpfs (after the files already there).
    void fill() {
        if (!m_mounted)
            return;
        QFile filler(m_dir + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    // Runs a save as the full disk sees it.
    template <class F> auto save(F f) {
        if (m_mounted)
            return f();
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit old = {};
        getrlimit(RLIMIT_FSIZE, &old);
        const struct rlimit small = {4096, old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
        auto result = f();
        setrlimit(RLIMIT_FSIZE, &old);
        return result;
    }

private:
    QString m_dir;
    bool m_mounted = false;
};
