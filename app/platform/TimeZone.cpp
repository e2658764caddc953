/*
 * Sets TZ, when unset, so the C library keeps the local zone.
 */
#include "platform/TimeZone.h"

#include <cstdlib>

namespace platform {

void KeepLocalTimeZone() {
    setenv("TZ", ":/etc/localtime", 0);
}

} // namespace platform
