/*
 * Loads the server's TLS pair, receipt key and identity key in the constructor, creating what does
 * not exist yet. A key that has to be created is written to disk first and then read back from the
 * file, so a first start and a later one go through the same checks. A key that cannot be used
 * throws and so stops construction.
 */
#include "server/KeyMaterial.h"

#include <fmt/format.h>

#include <stdexcept>

#include "server/AtomicFile.h"

namespace Caramora::Server {

namespace {

// Short enough that clients which cap a leaf's lifetime take it; renewed at start when it runs low.
constexpr int kCertificateDays = 397;
constexpr int kRenewWithinDays = 30;

}  // namespace

KeyMaterial::KeyMaterial(const std::filesystem::path& dataDir, const std::string& tlsCertPath,
                         const std::string& tlsKeyPath, const std::vector<std::string>& serverNames) {
    LoadOrCreateTls(dataDir, tlsCertPath, tlsKeyPath, serverNames);
    LoadOrCreateReceiptKey(dataDir);
    LoadOrCreateIdentityKey(dataDir);
}

void KeyMaterial::LoadOrCreateTls(const std::filesystem::path& dataDir, const std::string& certPath,
                                  const std::string& keyPath, const std::vector<std::string>& serverNames) {
    if (certPath.empty() != keyPath.empty())
        throw std::runtime_error("a TLS certificate and its key must be given together");
    const bool given = !certPath.empty();
    m_tlsCertPath = given ? std::filesystem::path(certPath) : dataDir / "tls" / "server-cert.pem";
    const std::filesystem::path key =
        given ? std::filesystem::path(keyPath) : dataDir / "tls" / "server-key.pem";
    // Given files are used as they are; only the server's own certificate is checked and, if need
    // be, made anew.
    if (!given && !OwnCertificateServes(serverNames)) {
        PkeyPtr created = Crypto::GenerateEcKey();
        X509Ptr cert = Crypto::SelfSignedLeaf(created.get(), serverNames, kCertificateDays);
        // The key goes first because the check on the next start looks at the certificate alone.
        // Stopping between the two writes leaves the certificate missing or still unfit, so both
        // are made again; the other order could leave a good certificate beside a key that is not
        // its own.
        AtomicFile::Write(key, Crypto::PrivateKeyPem(created.get()), true);
        AtomicFile::Write(m_tlsCertPath, Crypto::CertificatePem(cert.get()), false);
    }
    m_tlsCert = Crypto::ReadCertificatePem(AtomicFile::Read(m_tlsCertPath));
    m_tlsKey = Crypto::ReadPrivateKeyPem(AtomicFile::Read(key));
    if (!m_tlsCert || !m_tlsKey)
        throw std::runtime_error(
            fmt::format("cannot read the TLS certificate {} or its key", m_tlsCertPath.string()));
}

// Reads the file itself, since m_tlsCert is still empty at this point; m_tlsCertPath must be set
// before the call.
bool KeyMaterial::OwnCertificateServes(const std::vector<std::string>& serverNames) const {
    // A certificate from an older server (a CA, or one naming other hosts) is replaced, not kept.
    if (!std::filesystem::exists(m_tlsCertPath)) return false;
    const X509Ptr cert = Crypto::ReadCertificatePem(AtomicFile::Read(m_tlsCertPath));
    return cert && Crypto::LeafServes(cert.get(), serverNames, kRenewWithinDays);
}

void KeyMaterial::LoadOrCreateReceiptKey(const std::filesystem::path& dataDir) {
    const std::filesystem::path privatePath = dataDir / "keys" / "receipt-signing-key.pem";
    // Only a missing file leads to a new key. One that exists but cannot be read throws below, as
    // a replacement would not match receipts signed before.
    if (!std::filesystem::exists(privatePath)) {
        PkeyPtr created = Crypto::GenerateEcKey();
        AtomicFile::Write(privatePath, Crypto::PrivateKeyPem(created.get()), true);
        // The public half beside it, in Google Play's form, for whoever configures a client-side check.
        AtomicFile::Write(dataDir / "keys" / "receipt-signing-public.txt",
                          Crypto::PublicKeyBase64Der(created.get()), false);
    }
    m_receiptKey = Crypto::ReadPrivateKeyPem(AtomicFile::Read(privatePath));
    if (!m_receiptKey) throw std::runtime_error(fmt::format("cannot read {}", privatePath.string()));
}

void KeyMaterial::LoadOrCreateIdentityKey(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = dataDir / "keys" / "identity-key.hex";
    if (!std::filesystem::exists(path)) AtomicFile::Write(path, Crypto::RandomHex(32), true);
    const auto hex = AtomicFile::Read(path);
    // RandomHex(32) gives the 64 digits expected here. The check also means stoi meets nothing but
    // pairs of hex digits: "0a" becomes byte 10, "ff" byte 255.
    if (hex.size() != 64 || hex.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw std::runtime_error(fmt::format("{} is not a key", path.string()));
    for (size_t i = 0; i < hex.size(); i += 2)
        m_identityKey.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
}

}  // namespace Caramora::Server
