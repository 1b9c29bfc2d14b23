#include "server/UploadQuota.h"

#include <fmt/format.h>

namespace Caramora::Server {

namespace {

constexpr int64_t kDayMs = 24 * 3600 * 1000;
constexpr size_t kMaxCountedFiles = 1'000'000;  // a start-up scan that ends, whatever the folder holds

uint64_t FolderBytes(const std::filesystem::path& dir) {
    std::error_code error;
    uint64_t bytes = 0;
    size_t files = 0;
    for (auto it = std::filesystem::directory_iterator(dir, error);
         !error && it != std::filesystem::directory_iterator() && files < kMaxCountedFiles;
         it.increment(error)) {
        std::error_code sizeError;
        const auto size = it->is_regular_file(sizeError) ? it->file_size(sizeError) : 0;
        if (!sizeError) bytes += size;
        ++files;
    }
    return bytes;
}

}  // namespace

UploadQuota::Ticket::Ticket(UploadQuota& quota, std::string address, uint64_t bytes)
    : m_quota(quota), m_address(std::move(address)), m_bytes(bytes) {}

UploadQuota::Ticket::~Ticket() {
    if (!m_committed) m_quota.Release(m_address, m_bytes, 0);
}

void UploadQuota::Ticket::Commit(uint64_t bytes) {
    if (m_committed) return;
    m_committed = true;
    m_quota.Release(m_address, m_bytes, std::min(bytes, m_bytes));
}

UploadQuota::UploadQuota(const Clock& clock, std::filesystem::path dir, uint64_t perAddressPerDay,
                         uint64_t total)
    : m_clock(clock), m_perAddress(perAddressPerDay), m_total(total), m_stored(FolderBytes(dir)) {}

UploadQuota::Day& UploadQuota::Today(const std::string& address, int64_t today) {
    // Yesterday's counts are of no more use: forgotten, so the table holds today's addresses only.
    if (m_days.size() > 4096)
        for (auto it = m_days.begin(); it != m_days.end();)
            it = it->second.index != today && it->first != address ? m_days.erase(it) : std::next(it);
    Day& day = m_days[address];
    if (day.index != today) day = Day{today, 0};
    return day;
}

std::shared_ptr<UploadQuota::Ticket> UploadQuota::Reserve(const std::string& address, uint64_t bytes,
                                                          std::optional<ApiError>& refusal) {
    std::lock_guard lock(m_mutex);
    Day& day = Today(address, m_clock.NowMs() / kDayMs);
    if (m_perAddress && day.bytes + bytes > m_perAddress) {
        // The day's allowance comes back at midnight UTC.
        const int64_t untilTomorrowMs = kDayMs - m_clock.NowMs() % kDayMs;
        refusal.emplace(ApiError::RateLimited(
            fmt::format("This address has sent its {} bytes of uploads for today.", m_perAddress),
            (untilTomorrowMs + 999) / 1000));
        return nullptr;
    }
    if (m_total && m_stored + m_reserved + bytes > m_total) {
        fmt::print(stderr,
                   "caramora-server: an upload of {} bytes was refused: uploads/ holds {} of its {} bytes\n",
                   bytes, m_stored, m_total);
        refusal.emplace("ServiceUnavailable", "The server keeps no more uploads for now.");
        return nullptr;
    }
    day.bytes += bytes;
    m_reserved += bytes;
    return std::make_shared<Ticket>(*this, address, bytes);
}

void UploadQuota::Release(const std::string& address, uint64_t reserved, uint64_t kept) {
    std::lock_guard lock(m_mutex);
    m_reserved -= reserved;
    m_stored += kept;
    // What was not kept does not count against the address's day.
    if (const auto it = m_days.find(address); it != m_days.end())
        it->second.bytes -= std::min(it->second.bytes, reserved - kept);
}

uint64_t UploadQuota::StoredBytes() const {
    std::lock_guard lock(m_mutex);
    return m_stored;
}

}  // namespace Caramora::Server
