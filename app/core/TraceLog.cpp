#include "core/TraceLog.h"

#include "platform/Clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <mutex>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace core {
namespace {

namespace fs = std::filesystem;

// The log names persons and their personal codes: only its owner may read it (a log left
// readable by an older version is closed too, by Verifica).
int openPrivate(const fs::path& log) {
    return ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
}

// (year, month, day, sequence) of a rotated log's name, the first of a day being sequence 1.
bool rotatedKey(const std::string& name, std::tuple<int, int, int, int>& key) {
    int y = 0, m = 0, d = 0, n = 1, used = 0;
    if (std::sscanf(name.c_str(), "vortapl%4d_%2d_%2d.log%n", &y, &m, &d, &used) == 3 &&
        used == static_cast<int>(name.size())) {
        key = {y, m, d, 1};
        return true;
    }
    used = 0;
    if (std::sscanf(name.c_str(), "vortapl%4d_%2d_%2d_%d.log%n", &y, &m, &d, &n, &used) == 4 &&
        used == static_cast<int>(name.size()) && n >= 2) {
        key = {y, m, d, n};
        return true;
    }
    return false;
}

// The log open now: its folder (the log follows the process's working folder), and the entries
// not yet written into it.
struct Jurnal {
    std::mutex mutex;
    int fd = -1;
    fs::path dir;
    std::string buffer;
    bool bLegatDeBucla = false; // flushed when the event loop goes idle

    void Scrie() {
        size_t done = 0;
        while (fd >= 0 && done < buffer.size()) {
            const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
            if (n <= 0)
                break; // a full disk drops what does not fit, as a failed entry always did
            done += static_cast<size_t>(n);
        }
        buffer.clear();
    }
    void Inchide() {
        Scrie();
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        dir.clear();
    }
    ~Jurnal() { Inchide(); } // at exit: what is buffered is written
};

Jurnal& J() {
    static Jurnal j;
    return j;
}

// The log's size on disk, with what waits to be written; false when the log was moved,
// replaced or removed meanwhile (it is opened again). A log left readable by others is closed.
bool Verifica(Jurnal& j, const fs::path& log, long long& size) {
    struct stat open {}, named {};
    if (fstat(j.fd, &open) != 0 || stat(log.c_str(), &named) != 0 ||
        open.st_ino != named.st_ino || open.st_dev != named.st_dev)
        return false;
    if ((open.st_mode & 077) != 0 && open.st_uid == geteuid())
        fchmod(j.fd, 0600);
    size = open.st_size + static_cast<long long>(j.buffer.size());
    return true;
}

// Removes the oldest rotated logs beyond kLogKeep.
void pruneRotated(const fs::path& dir) {
    std::vector<std::pair<std::tuple<int, int, int, int>, fs::path>> logs;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::tuple<int, int, int, int> key;
        if (rotatedKey(e.path().filename().string(), key))
            logs.emplace_back(key, e.path());
    }
    if (logs.size() <= static_cast<size_t>(kLogKeep))
        return;
    std::sort(logs.begin(), logs.end());
    for (size_t i = 0; i + kLogKeep < logs.size(); ++i)
        fs::remove(logs[i].second, ec);
}

} // namespace

std::string RotatedLogName(int iYear, int iMonth, int iDay, int iSequence) {
    char name[64];
    if (iSequence <= 1)
        std::snprintf(name, sizeof name, "vortapl%04d_%02d_%02d.log", iYear, iMonth, iDay);
    else
        std::snprintf(name, sizeof name, "vortapl%04d_%02d_%02d_%d.log", iYear, iMonth, iDay,
                      iSequence);
    return name;
}

void WriteLog(const std::string& strMessage) {
    const platform::DateTime now = platform::Now();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%4d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);

    Jurnal& j = J();
    std::lock_guard<std::mutex> lock(j.mutex);
    if (!j.bLegatDeBucla && QCoreApplication::instance() && QAbstractEventDispatcher::instance()) {
        j.bLegatDeBucla = true;
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, [] { FlushLog(); });
    }
    // A folder that can no longer be read (it was removed) keeps the log already open, so
    // nothing said after that is lost unseen.
    std::error_code ec;
    const fs::path dir = fs::current_path(ec);
    const fs::path log = dir / "vortapl.log";
    long long size = 0;
    if (!ec && (j.fd < 0 || dir != j.dir || !Verifica(j, log, size))) {
        j.Inchide();
        j.fd = openPrivate(log);
        if (j.fd < 0)
            return;
        j.dir = dir;
        Verifica(j, log, size);
    }
    if (j.fd < 0)
        return;
    if (size > kLogRotateSize && !ec) {
        j.Inchide();
        // Every rotation of a day gets a name of its own, so none overwrites or grows
        // another; only the most recent kLogKeep are kept.
        // The next sequence follows the highest of the day, so the order of the names
        // stays the order of the logs even after the oldest were removed.
        int seq = 1;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            std::tuple<int, int, int, int> key;
            if (rotatedKey(e.path().filename().string(), key) && std::get<0>(key) == now.year &&
                std::get<1>(key) == now.month && std::get<2>(key) == now.day)
                seq = std::max(seq, std::get<3>(key) + 1);
        }
        const fs::path target = dir / RotatedLogName(now.year, now.month, now.day, seq);
        if (!fs::exists(target, ec))
            fs::rename(log, target, ec);
        pruneRotated(dir);
        j.fd = openPrivate(log);
        if (j.fd < 0)
            return;
        j.dir = dir;
    }
    j.buffer += "\n/* ";
    j.buffer += stamp;
    j.buffer += " */\n";
    j.buffer += strMessage;
    if (strMessage.rfind("[ERR]", 0) == 0 || j.buffer.size() > (1u << 16))
        j.Scrie();
}

void FlushLog() {
    Jurnal& j = J();
    std::lock_guard<std::mutex> lock(j.mutex);
    j.Scrie();
}

} // namespace core
