#pragma once
// The local time zone read once per process.

namespace platform {

// Without TZ in the environment the C library looks the local zone up again, a stat of
// /etc/localtime, for every local time it converts. The database driver makes a local
// date-time of every timestamp it reads, one or more per row of a month, and that lookup was a
// tenth of reading a saved month. TZ=":/etc/localtime" names the same zone the library would
// find and lets it keep the zone once read. A TZ the user set is left as it is. Call it first
// in main, before any thread starts.
void KeepLocalTimeZone();

} // namespace platform
