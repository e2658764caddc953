/*
 * Writes a file through a temporary sibling. mkstemp creates the sibling next to the target, the
 * caller's callback fills it, and a rename puts it in the target's place. On any failure the
 * temporary file is removed and a sentence naming the target is returned.
 */
#include "tabular/ScriereFisier.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

bool ScrieInLoc(const std::string& strCale,
                const std::function<std::string(const std::string& strTemp)>& scrie,
                std::string& strEroare) {
    strEroare.clear();
    const auto fail = [&](const std::string& strMotiv) {
        strEroare = "Fisierul " + strCale + " nu a putut fi scris: " + strMotiv;
        return false;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(strCale, ec))
        return fail("este un dosar");
    // The temporary file sits in the target's own directory, so the final rename stays on one file
    // system.
    std::string strTemp = strCale + ".XXXXXX";
    const int fd = ::mkstemp(strTemp.data());
    if (fd < 0)
        return fail(std::strerror(errno));
    // mkstemp makes the file private; the result gets the permissions any new file gets.
    const mode_t masca = ::umask(0);
    ::umask(masca);
    ::fchmod(fd, 0666 & ~masca);
    ::close(fd);
    const std::string strMotiv = scrie(strTemp);
    if (!strMotiv.empty()) {
        std::filesystem::remove(strTemp, ec);
        return fail(strMotiv);
    }
    std::filesystem::rename(strTemp, strCale, ec);
    if (ec) {
        std::filesystem::remove(strTemp, ec);
        return fail(ec.message());
    }
    return true;
}
