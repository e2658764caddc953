/*
 * Backs up, validates and restores a Firebird database through the engine's services manager,
 * streaming the backup through this process. CopieSiguranta receives a backup on stdout into a
 * temporary file and renames it into place. RestaurareCopie first restores the file into a side
 * database, validates it and opens it. Only then does it disconnect db and replace the live
 * database: by a second restore on a server, or by a hard link and a rename for a local file. Once
 * db is disconnected, it is reconnected with its own login whether the replacement succeeds or
 * fails.
 */
#include "core/CopieSiguranta.h"

#include "core/Database.h"
#include "core/FbAttachment.h"
#include "core/FbService.h"
#include "core/TraceLog.h"

#include <ibase.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

// The database's path as its service manager knows it (an alias or a path on the server).
std::string ServicePath(const DatabaseLocation& loc) {
    // On a server the service gets strPath, as the server knows it; locally it gets the file.
    return loc.IsServer() ? loc.strPath : loc.strFile;
}

void AttachService(FbService& svc, const DatabaseLocation& loc, const Credentials& login) {
    svc.Attach(loc.ServiceManager(), login.strUser, login.strPassword, kConnectTimeoutSeconds);
}

// The file of the open database as the engine opened it (an alias resolved on the server),
// and its size.
struct Fisier {
    std::string strNume;
    std::int64_t iMarime = 0;
};

Fisier DatabaseFile(Database& db) {
    Transaction tr(db, TransactionMode::ReadOnly);
    Statement st(tr);
    // The page size times the page count gives the file's size in bytes. It only serves as a
    // progress total, which the backup callback raises to done whenever the stream runs past it.
    st.Execute("SELECT MON$DATABASE_NAME AS NUME, MON$PAGE_SIZE * MON$PAGES AS MARIME FROM "
               "MON$DATABASE");
    st.Fetch();
    return {st.GetText("NUME"), st.GetInt64("MARIME")};
}

class File {
public:
    File(const std::string& path, int flags) : m_path(path) {
        // O_CLOEXEC keeps the descriptor out of child processes, and mode 0600 gives a newly
        // created file owner-only access.
        m_fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
        if (m_fd < 0)
            throw DbError("Fisierul " + path + " nu poate fi deschis: " + std::strerror(errno));
    }
    ~File() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    void Write(const char* p, size_t n) {
        while (n > 0) {
            const ssize_t w = ::write(m_fd, p, n);
            // A write interrupted by a signal is retried, and a partial write advances p and loops
            // until every byte is out.
            if (w < 0 && errno == EINTR)
                continue;
            // A write of zero bytes is treated as an error too, so the loop cannot spin on it.
            if (w <= 0)
                throw DbError("Fisierul " + m_path + " nu poate fi scris: " + std::strerror(errno));
            p += w;
            n -= static_cast<size_t>(w);
        }
    }
    size_t Read(char* p, size_t n) {
        for (;;) {
            const ssize_t r = ::read(m_fd, p, n);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                throw DbError("Fisierul " + m_path + " nu poate fi citit: " + std::strerror(errno));
            // Returns 0 at end of file, and a partial read is returned as it is.
            return static_cast<size_t>(r);
        }
    }
    void Sync() {
        if (::fsync(m_fd) != 0)
            throw DbError("Fisierul " + m_path + " nu poate fi scris: " + std::strerror(errno));
    }

private:
    std::string m_path;
    int m_fd = -1;
};

// Streams strFisier into a restore of the database strTinta of loc's server.
void Restore(const DatabaseLocation& loc, const Credentials& login, const std::string& strFisier,
             const std::string& strTinta, bool bReplace, std::int64_t iInainte, std::int64_t iTotal,
             const ProgresCopie& progres) {
    File in(strFisier, O_RDONLY);
    FbService svc;
    AttachService(svc, loc, login);
    std::int64_t sent = 0;
    std::string log;
    // The backup is fed in as "stdin": the read callback hands the service chunks of the file and
    // counts them toward progress from iInainte onward. This lets a second restore continue the
    // bar from where the first one ended.
    svc.Run(
        FbService::Request(isc_action_svc_restore)
            .Text(isc_spb_dbname, strTinta)
            .Text(isc_spb_bkp_file, "stdin")
            .Number(isc_spb_options, bReplace ? isc_spb_res_replace : isc_spb_res_create),
        false, [&](const char* p, size_t n) { log.append(p, n).push_back('\n'); },
        [&](char* p, size_t n) {
            const size_t r = in.Read(p, n);
            sent += static_cast<std::int64_t>(r);
            if (progres)
                progres(iInainte + sent, iTotal);
            return r;
        });
}

void DropDatabase(const DatabaseLocation& loc, const Credentials& login) {
    FbAttachment a;
    a.Attach(loc.ConnectionString(), login.strUser, login.strPassword, -1, kConnectTimeoutSeconds);
    a.Drop();
}

} // namespace

void CopieSiguranta(Database& db, const std::string& strFisier, const ProgresCopie& progres,
                    const std::optional<Credentials>& administrator) {
    const DatabaseLocation loc = db.Location();
    // An administrator login, when one is given, runs the backup; otherwise the connection's own
    // login does.
    const Credentials login = administrator.value_or(db.Login());
    const std::int64_t total = DatabaseFile(db).iMarime;
    // Written beside its place and renamed into it once complete: a failed backup never
    // leaves a truncated file where a good one was.
    const std::string tmp = strFisier + "." + std::to_string(getpid()) + ".tmp";
    try {
        File out(tmp, O_WRONLY | O_CREAT | O_TRUNC);
        FbService svc;
        AttachService(svc, loc, login);
        std::int64_t done = 0;
        svc.Run(FbService::Request(isc_action_svc_backup)
                    .Text(isc_spb_dbname, ServicePath(loc))
                    .Text(isc_spb_bkp_file, "stdout"),
                true, [&](const char* p, size_t n) {
                    out.Write(p, n);
                    done += static_cast<std::int64_t>(n);
                    if (progres)
                        progres(done, std::max(total, done));
                });
        // An empty stream is refused before the rename, so a backup file already at strFisier
        // survives.
        if (done == 0)
            throw DbError("Serviciul bazei de date nu a trimis nimic pentru copie.");
        // The data is flushed to disk before the rename, so the renamed file holds its data after
        // a power loss.
        out.Sync();
        if (std::rename(tmp.c_str(), strFisier.c_str()) != 0)
            throw DbError("Copia nu poate fi pusa in " + strFisier + ": " + std::strerror(errno));
        if (progres)
            progres(done, done);
    } catch (...) {
        // Any failure, DbError or not, removes the temporary file and rethrows the same exception.
        std::remove(tmp.c_str());
        throw;
    }
    // This is logged only after the rename has succeeded.
    WriteLog("Copie de siguranta a bazei de date " + loc.ConnectionString() + " in " + strFisier);
}

std::vector<std::string> ValidareBazaDeDate(const DatabaseLocation& location,
                                            const Credentials& login) {
    FbService svc;
    AttachService(svc, location, login);
    std::vector<std::string> lines;
    // Asks for a full validation. Each piece of service output becomes one line, and
    // RestaurareCopie treats any line as a failed check.
    svc.Run(FbService::Request(isc_action_svc_repair)
                .Text(isc_spb_dbname, ServicePath(location))
                .Number(isc_spb_options,
                        isc_spb_rpr_validate_db | isc_spb_rpr_full | isc_spb_rpr_check_db),
            false, [&](const char* p, size_t n) { lines.emplace_back(p, n); });
    return lines;
}

void RestaurareCopie(Database& db, const std::string& strFisier, const ProgresCopie& progres,
                     const std::optional<Credentials>& administrator) {
    const DatabaseLocation loc = db.Location();
    const Credentials own = db.Login();
    const Credentials login = administrator.value_or(own);
    std::error_code ec;
    // The backup's size drives progress, and a missing or unreadable file fails here before
    // anything is touched.
    const std::int64_t size = static_cast<std::int64_t>(std::filesystem::file_size(strFisier, ec));
    if (ec)
        throw DbError("Copia " + strFisier + " nu poate fi citita: " + ec.message());
    // The new database goes beside the current one, on the same machine.
    const std::string live = loc.IsServer() ? DatabaseFile(db).strNume : loc.strFile;
    DatabaseLocation nou = loc;
    (loc.IsServer() ? nou.strPath : nou.strFile) = live + ".restaurare";
    // A server restores twice, so the total is doubled. A backup of 100 MB reports up to 200 MB,
    // with the second restore starting at 100 MB through iInainte = size.
    const std::int64_t total = loc.IsServer() ? 2 * size : size;
    try {
        // Any failure here is ignored, such as when there is no side database to drop.
        DropDatabase(nou, login); // left by a restore that was cut short
    } catch (const DbError&) {
    }
    // A leftover local file is also removed, in case it could not be dropped as a database.
    if (!loc.IsServer())
        std::filesystem::remove(nou.strFile, ec);
    bool bRefacuta = false;
    try {
        Restore(nou, login, strFisier, ServicePath(nou), false, 0, total, progres);
        // This flag is set once the restore has finished, and it picks the message: a restore that
        // failed, or a restored database that failed the checks.
        bRefacuta = true;
        const std::vector<std::string> erori = ValidareBazaDeDate(nou, login);
        if (!erori.empty()) {
            std::string text = "Baza de date refacuta din copia " + strFisier +
                               " nu trece verificarea motorului bazei de date:";
            for (const std::string& e : erori)
                text += "\n" + e;
            throw DbError(text);
        }
        // Opening the side database and counting the rows of ATO_VERSIUNE shows that it opens and
        // has this program's version table; a missing table throws DbError.
        Database check;
        check.Connect(nou, login);
        Transaction tr(check, TransactionMode::ReadOnly);
        Statement st(tr);
        st.Execute("SELECT COUNT(*) AS NR FROM ATO_VERSIUNE");
    } catch (const DbError& e) {
        try {
            // On any failure the side database is dropped and its local file removed, so the next
            // attempt starts clean.
            DropDatabase(nou, login);
        } catch (const DbError&) {
        }
        if (!loc.IsServer())
            std::filesystem::remove(nou.strFile, ec);
        throw DbError(std::string("Copia ") + strFisier +
                      (bRefacuta ? " nu contine o baza de date VORTAPL intreaga"
                                 : " nu a putut fi refacuta") +
                      "; baza de date curenta a ramas neschimbata.\n" + e.what());
    }

    // db is disconnected only after every check has passed. From here on, every path reconnects
    // it.
    db.Disconnect();
    try {
        if (loc.IsServer()) {
            // The server's files are out of reach from here: the checked backup is restored
            // once more, in place of the database, which succeeds only when nobody has it open.
            Restore(loc, login, strFisier, ServicePath(loc), true, size, total, progres);
            // The side database is dropped once the live one has been replaced.
            DropDatabase(nou, login);
        } else {
            // The current file stays beside it, under a name of its own; the rename that puts
            // the new one in its place is atomic.
            const std::string vechi = loc.strFile + ".inainte-de-restaurare";
            std::filesystem::remove(vechi, ec);
            // link gives the current file the second name vechi, so the rename below swaps the new
            // file in without ever leaving loc.strFile missing. Any old vechi is removed first,
            // because link fails on a name that already exists.
            if (::link(loc.strFile.c_str(), vechi.c_str()) != 0)
                throw DbError("Baza de date curenta nu poate fi pastrata ca " + vechi + ": " +
                              std::strerror(errno));
            if (std::rename(nou.strFile.c_str(), loc.strFile.c_str()) != 0)
                throw DbError("Baza de date refacuta nu poate fi pusa in locul celei curente: " +
                              std::string(std::strerror(errno)));
        }
    } catch (const DbError& e) {
        // db reconnects with its own login, not the administrator's, before the error is rethrown.
        db.Connect(loc, own);
        throw DbError(std::string("Baza de date curenta a ramas neschimbata.\n") + e.what());
    }
    db.Connect(loc, own);
    WriteLog("Baza de date " + loc.ConnectionString() + " refacuta din copia " + strFisier);
}

} // namespace core
