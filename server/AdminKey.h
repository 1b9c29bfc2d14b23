#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Caramora::Server {

// The title's secret key, which the operator's calls carry in X-SecretKey. Made at first start into the
// data folder (readable by its owner only); the server never logs it nor sends it. Only its digest is kept
// in memory, and a candidate is compared with it in constant time.
class AdminKey {
public:
    explicit AdminKey(const std::filesystem::path& dataDir);

    bool Matches(std::string_view candidate) const;
    // What the audit log names the key by: a short digest, which tells keys apart and reveals nothing.
    const std::string& Id() const { return m_id; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::string m_digest;
    std::string m_id;
};

}  // namespace Caramora::Server
