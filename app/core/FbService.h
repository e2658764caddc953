#pragma once
// The engine's service manager through Firebird's C API: the backup, the restore and the
// validation the engine itself performs, on the embedded engine ("service_mgr") or on a
// server ("host/port:service_mgr"). The backup file travels through the service (its
// "stdout" and "stdin"), so it is written and read on this computer, whichever machine holds
// the database.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core {

class FbService {
public:
    FbService() = default;
    ~FbService(); // detaches
    FbService(const FbService&) = delete;
    FbService& operator=(const FbService&) = delete;

    // Throws DbError with the engine's text.
    void Attach(const std::string& strService, const std::string& strUser,
                const std::string& strPassword, int iTimeoutSeconds);
    void Detach();

    // The request that starts one action: its tag, then its parameters.
    class Request {
    public:
        explicit Request(char action) { m_bytes.push_back(action); }
        Request& Text(char tag, const std::string& value);
        Request& Number(char tag, std::uint32_t value);
        Request& Flag(char tag);
        const std::string& Bytes() const { return m_bytes; }

    private:
        std::string m_bytes;
    };

    // Starts the action and follows it to its end: every block of its output goes to output
    // (the backup's bytes, or the text lines of a validation); when the action asks for input
    // (a restore from "stdin"), input fills at most the size asked and returns how much it
    // filled (0 at the end). Throws DbError with the engine's text when the action fails.
    void Run(const Request& request, bool bBinaryOutput,
             const std::function<void(const char*, size_t)>& output,
             const std::function<size_t(char*, size_t)>& input = {});

private:
    std::uint64_t m_svc = 0; // the isc_svc_handle
};

} // namespace core
