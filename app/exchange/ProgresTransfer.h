#pragma once
// How a transfer with the agency's servers (a download, the upload) tells its caller how far it
// got while it blocks, and learns that the user wants it stopped.

#include <cstdint>
#include <functional>

// Called with the bytes moved so far and the whole (0 while the whole is not known), and
// also, every few tens of milliseconds, while the transfer only waits. Returning false cancels
// the transfer.
using ProgresTransfer = std::function<bool(std::int64_t iFacut, std::int64_t iTotal)>;
