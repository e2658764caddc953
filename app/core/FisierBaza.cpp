/*
 * Records the device and inode of the database file at connect time. Verifica compares them with
 * what the path names now, which tells a deleted or replaced file apart from the one opened.
 * CopiazaDeschisa finds, among the process's open descriptors in /proc/self/fd, one on that same
 * device and inode, so it can copy the file even after its name is gone. Verifica reports nothing
 * when the constructor could not stat the file.
 */
#include "core/FisierBaza.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

FisierBaza::FisierBaza(const std::string& strFile) : m_strCale(strFile) {
    struct stat st {};
    // A path that stat cannot reach leaves m_bCunoscut false, so later checks report nothing.
    if (stat(strFile.c_str(), &st) == 0) {
        m_dev = st.st_dev;
        m_ino = st.st_ino;
        m_bCunoscut = true;
    }
}

std::string FisierBaza::Verifica() const {
    if (!m_bCunoscut)
        return {};
    struct stat st {};
    if (stat(m_strCale.c_str(), &st) != 0)
        return "Baza de date " + m_strCale +
               " nu mai exista: dosarul de lucru sau fisierul au fost sterse ori mutate in timp "
               "ce programul lucra.";
    // The same path with another device or inode means a different file now sits at that name.
    if (st.st_dev != m_dev || st.st_ino != m_ino)
        return "Fisierul " + m_strCale +
               " nu mai este baza de date deschisa de program: a fost inlocuit in timp ce "
               "programul lucra.";
    return {};
}

std::string FisierBaza::CopiazaDeschisa(const std::string& strDest) const {
    // The engine's own descriptor of the file, found by the file it names.
    int src = -1;
    // stat follows each descriptor's link to the open file, so a file whose name was removed still
    // matches by device and inode.
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(d)) {
            const std::string cale = std::string("/proc/self/fd/") + e->d_name;
            struct stat st {};
            if (e->d_name[0] == '.' || stat(cale.c_str(), &st) != 0 || st.st_dev != m_dev ||
                st.st_ino != m_ino)
                continue;
            // Opened anew through the link, so closing src afterwards leaves the engine's own
            // descriptor open.
            src = open(cale.c_str(), O_RDONLY | O_CLOEXEC);
            break;
        }
        closedir(d);
    }
    if (src < 0)
        return "Baza de date deschisa nu a fost gasita printre fisierele programului.";
    // The copy is written under a temporary name and reaches strDest only by rename, after every
    // byte is written and synced. A failed copy therefore never leaves a partial strDest. The mode
    // 0600 keeps it readable by the owner only.
    const std::string tmp = strDest + ".tmp";
    const int dst = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (dst < 0) {
        const std::string err = std::strerror(errno);
        close(src);
        return "Fisierul " + strDest + " nu poate fi scris: " + err;
    }
    std::string strEroare;
    char buf[1 << 16];
    // Reads 64 KiB at a time at explicit offsets until pread returns 0. A short write resumes
    // where it stopped; a write of 0 or less stops the copy.
    for (off_t pos = 0;;) {
        const ssize_t n = pread(src, buf, sizeof buf, pos);
        if (n < 0) {
            strEroare = std::strerror(errno);
            break;
        }
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(dst, buf + done, static_cast<size_t>(n - done));
            if (w <= 0) {
                strEroare = errno == ENOSPC ? "discul este plin" : std::strerror(errno);
                break;
            }
            done += w;
        }
        if (!strEroare.empty())
            break;
        pos += n;
    }
    if (strEroare.empty() && fsync(dst) != 0)
        strEroare = std::strerror(errno);
    close(src);
    close(dst);
    if (strEroare.empty() && std::rename(tmp.c_str(), strDest.c_str()) != 0)
        strEroare = std::strerror(errno);
    // On any error the temporary file is removed, and an existing strDest is left as it was.
    if (!strEroare.empty()) {
        std::remove(tmp.c_str());
        return "Fisierul " + strDest + " nu a putut fi scris: " + strEroare;
    }
    return {};
}

} // namespace core
