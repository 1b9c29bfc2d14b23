#include "server/AdminKey.h"

#include <openssl/crypto.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "server/AtomicFile.h"
#include "server/Crypto.h"

namespace Caramora::Server {

namespace {

constexpr size_t kKeyBytes = 32;

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

AdminKey::AdminKey(const std::filesystem::path& dataDir) : m_path(dataDir / "keys" / "title-secret-key") {
    // Servers sharing the folder may start together: the first to write the key wins, the others read it.
    if (!std::filesystem::exists(m_path))
        AtomicFile::WriteNew(m_path, Upper(Crypto::RandomHex(kKeyBytes)), true);
    std::string key = AtomicFile::Read(m_path);
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
    if (key.size() < 32)
        throw std::runtime_error(
            fmt::format("{} holds no usable key (at least 32 characters)", m_path.string()));
    m_digest = Crypto::Sha256Hex(key);
    m_id = "key-" + m_digest.substr(0, 8);
    OPENSSL_cleanse(key.data(), key.size());
}

bool AdminKey::Matches(std::string_view candidate) const {
    // Digests of equal length: the comparison takes the same time whatever the candidate's length or text.
    const std::string digest = Crypto::Sha256Hex(candidate);
    return CRYPTO_memcmp(digest.data(), m_digest.data(), m_digest.size()) == 0;
}

}  // namespace Caramora::Server
