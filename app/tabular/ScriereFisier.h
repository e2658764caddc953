#pragma once
// Writing a file so that a failure leaves whatever stood at the path as it was: the content goes
// to a new file beside it, which takes the path's place only once it is complete.

#include <functional>
#include <string>

// scrie is given the temporary path to write and returns "" on success or the reason of its
// failure. False with strEroare set (naming strCale) when anything fails; the temporary file is
// then removed.
bool ScrieInLoc(const std::string& strCale,
                const std::function<std::string(const std::string& strTemp)>& scrie,
                std::string& strEroare);
