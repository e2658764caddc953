/*
 * Builds byte blocks for the engine's service manager, attaches to it, and drives one action to
 * its end. Request and the attach block are tag, length and value sequences with lengths written
 * low byte first. Run starts the action with the request's bytes, then queries the service again
 * and again. Each query sends a one-second wait and any input the action asked for, and parses the
 * answer into output blocks, input requests and "not ready" markers. The loop ends when an answer
 * brings no output and no pending request. Attach must come before Run; the handle lives in m_svc
 * until Detach clears it.
 */
#include "core/FbService.h"

#include "core/DbValue.h"
#include "core/FbApi.h"
#include "platform/TerminationSignals.h"

#include <cstring>

namespace core {
namespace {

// Writes n as two bytes, low byte first; a value above 65535 loses its high bits, which is why
// Text refuses longer values.
void put16(std::string& out, size_t n) {
    out.push_back(static_cast<char>(n & 0xff));
    out.push_back(static_cast<char>((n >> 8) & 0xff));
}

// Writes n as four bytes, low byte first: 1 becomes the bytes 01 00 00 00.
void put32(std::string& out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

// Reads a two-byte length from an answer with the engine's portable-integer conversion, masked to
// the range 0..65535.
size_t get16(const char* p) {
    return static_cast<size_t>(isc_vax_integer(p, 2)) & 0xffff;
}

} // namespace

// A value over 65535 bytes is refused before anything is appended, so the request stays as it was.
FbService::Request& FbService::Request::Text(char tag, const std::string& value) {
    if (value.size() > 65535)
        throw DbError("Parametru prea lung pentru serviciul bazei de date");
    m_bytes.push_back(tag);
    put16(m_bytes, value.size());
    m_bytes += value;
    return *this;
}

// A number carries no length field: the tag is followed by exactly four bytes.
FbService::Request& FbService::Request::Number(char tag, std::uint32_t value) {
    m_bytes.push_back(tag);
    put32(m_bytes, value);
    return *this;
}

FbService::Request& FbService::Request::Flag(char tag) {
    m_bytes.push_back(tag);
    return *this;
}

FbService::~FbService() {
    Detach();
}

void FbService::Attach(const std::string& strService, const std::string& strUser,
                       const std::string& strPassword, int iTimeoutSeconds) {
    // Detaching first lets a second Attach replace the earlier connection instead of keeping two.
    Detach();
    // User name and password each carry a one-byte length, hence the limit of 255.
    if (strUser.size() > 255 || strPassword.size() > 255)
        throw DbError("Parametru prea lung pentru serviciul bazei de date");
    std::string spb{isc_spb_version, isc_spb_current_version};
    spb.push_back(isc_spb_user_name);
    spb.push_back(static_cast<char>(strUser.size()));
    spb += strUser;
    spb.push_back(isc_spb_password);
    spb.push_back(static_cast<char>(strPassword.size()));
    spb += strPassword;
    // The timeout item is added only for a positive value, so 0 leaves the engine's own limit.
    if (iTimeoutSeconds > 0) {
        spb.push_back(isc_spb_connect_timeout);
        spb.push_back(4);
        put32(spb, static_cast<std::uint32_t>(iTimeoutSeconds));
    }
    ISC_STATUS_ARRAY status{};
    isc_svc_handle svc = 0;
    std::string name = strService;
    const bool failed = isc_service_attach(status, 0, name.c_str(), &svc,
                                           static_cast<unsigned short>(spb.size()), spb.data());
    // Runs before the failure check, so the handlers are reasserted whether or not the attach
    // succeeded.
    platform::ReassertTerminationHandlers();
    if (failed)
        throw DbError(FbStatusText(status, "service failed"));
    // Stored only after success, so a failed Attach leaves the object detached, because Detach
    // already cleared it.
    m_svc = FbSlot(svc);
}

void FbService::Detach() {
    if (!m_svc)
        return;
    ISC_STATUS_ARRAY status{};
    isc_svc_handle svc = FbHandle(m_svc);
    // Cleared before the engine call, so the destructor never repeats a detach; the call's status
    // is ignored.
    m_svc = 0;
    isc_service_detach(status, &svc);
}

void FbService::Run(const Request& request, bool bBinaryOutput,
                    const std::function<void(const char*, size_t)>& output,
                    const std::function<size_t(char*, size_t)>& input) {
    if (!m_svc)
        throw DbError("Service is not attached");
    ISC_STATUS_ARRAY status{};
    isc_svc_handle svc = FbHandle(m_svc);
    if (isc_service_start(status, &svc, nullptr,
                          static_cast<unsigned short>(request.Bytes().size()),
                          request.Bytes().data()))
        throw DbError(FbStatusText(status, "service failed"));

    // Asked for: the output (as raw bytes or as lines) and, for an action that reads its
    // input, how much it wants; each query waits at most a second for news.
    std::string items{static_cast<char>(bBinaryOutput ? isc_info_svc_to_eof : isc_info_svc_line)};
    if (input)
        items.push_back(isc_info_svc_stdin);
    // Every query's send block starts with this 7-byte item: its tag, the length 4, then the value
    // 1.
    std::string timeout{isc_info_svc_timeout};
    put16(timeout, 4);
    put32(timeout, 1);
    std::vector<char> results(32 * 1024); // the engine takes its size as 16 bits
    std::string send;
    std::vector<char> chunk;
    size_t wanted = 0;
    for (bool more = true; more;) {
        send = timeout;
        // Input is sent only in the query after the answer that asked for it; wanted is reset so
        // each request is answered once.
        if (wanted) {
            // The input asked for, as a block of the same shape as the output.
            const size_t room = 65535 - send.size() - 8;
            chunk.resize(std::min(wanted, room));
            // Whatever count input returns is sent as the block's length, including 0 as an empty
            // block.
            const size_t n = input(chunk.data(), chunk.size());
            send.push_back(isc_info_svc_line);
            put16(send, n);
            send.append(chunk.data(), n);
            wanted = 0;
        }
        send.push_back(isc_info_end);
        if (isc_service_query(status, &svc, nullptr, static_cast<unsigned short>(send.size()),
                              send.data(), static_cast<unsigned short>(items.size()), items.data(),
                              static_cast<unsigned short>(results.size()), results.data()))
            throw DbError(FbStatusText(status, "service failed"));
        // The loop continues only if this answer carries output, an input request, a truncation or
        // a not-ready marker.
        more = false;
        const char* p = results.data();
        const char* const end = p + results.size();
        while (p < end && *p != isc_info_end) {
            const char tag = *p++;
            if (tag == isc_info_svc_to_eof || tag == isc_info_svc_line) {
                // An empty output block does not by itself keep the loop going.
                const size_t n = get16(p);
                p += 2;
                if (n > 0) {
                    output(p, n);
                    more = true;
                }
                p += n;
            } else if (tag == isc_info_svc_stdin) {
                // The four-byte count of input bytes the action wants; it is answered in the next
                // query.
                wanted = static_cast<size_t>(isc_vax_integer(p, 4)) & 0xffffffffu;
                p += 4;
                more = more || wanted > 0;
            } else if (tag == isc_info_truncated) {
                more = true; // the rest comes with the next query; nothing follows here
                break;
            } else if (tag == isc_info_svc_timeout || tag == isc_info_data_not_ready) {
                more = true;
            } else {
                // The layout of an unknown item is not known, so it cannot be skipped and the run
                // stops with its code.
                throw DbError("Unexpected answer from the database service: " +
                              std::to_string(static_cast<int>(tag)));
            }
        }
    }
}

} // namespace core
