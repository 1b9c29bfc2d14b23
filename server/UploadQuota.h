#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/ApiError.h"
#include "server/Clock.h"

namespace Caramora::Server {

// How much the anonymous save uploads may take: so many bytes a day per address, and so many in the
// uploads folder in all. Space is reserved from the header's length before a byte of the body is read,
// and what is kept is counted when it is stored; when either bound would be passed the newest upload is
// refused (the ones already kept stay). A bound of 0 lifts it.
class UploadQuota {
public:
    // Space reserved for one upload in flight; given back when it ends, unless Commit kept it.
    class Ticket {
    public:
        Ticket(UploadQuota& quota, std::string address, uint64_t bytes);
        ~Ticket();
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        // The upload was stored with `bytes` (no more than reserved).
        void Commit(uint64_t bytes);

    private:
        UploadQuota& m_quota;
        std::string m_address;
        uint64_t m_bytes;
        bool m_committed = false;
    };

    // Counts what `dir` already holds.
    UploadQuota(const Clock& clock, std::filesystem::path dir, uint64_t perAddressPerDay, uint64_t total);

    // A ticket for `bytes` from `address`, or the error that refuses them.
    std::shared_ptr<Ticket> Reserve(const std::string& address, uint64_t bytes,
                                    std::optional<ApiError>& refusal);

    uint64_t StoredBytes() const;

private:
    struct Day {
        int64_t index = 0;
        uint64_t bytes = 0;  // reserved and kept today
    };

    void Release(const std::string& address, uint64_t reserved, uint64_t kept);
    Day& Today(const std::string& address, int64_t today);

    const Clock& m_clock;
    const uint64_t m_perAddress;
    const uint64_t m_total;
    mutable std::mutex m_mutex;
    uint64_t m_stored = 0;    // in the folder
    uint64_t m_reserved = 0;  // in flight
    std::unordered_map<std::string, Day> m_days;
};

}  // namespace Caramora::Server
