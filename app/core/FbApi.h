#pragma once
// What the wrappers of Firebird's C API share (FbAttachment, FbService): the engine's text of a
// status vector, and handles kept in a plain 64-bit slot so that ibase.h stays out of headers.

#include <ibase.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace core {

// The messages of a status vector, joined; fallback when it holds none.
std::string FbStatusText(const ISC_STATUS* status, const char* fallback);

static_assert(sizeof(FB_API_HANDLE) <= sizeof(std::uint64_t), "a handle fits its slot");

inline FB_API_HANDLE FbHandle(std::uint64_t v) {
    FB_API_HANDLE h{};
    std::memcpy(&h, &v, sizeof h);
    return h;
}

inline std::uint64_t FbSlot(FB_API_HANDLE h) {
    std::uint64_t v = 0;
    std::memcpy(&v, &h, sizeof h);
    return v;
}

} // namespace core
