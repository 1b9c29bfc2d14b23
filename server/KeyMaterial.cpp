#include "server/KeyMaterial.h"

#include <fmt/format.h>

#include <stdexcept>

#include "server/AtomicFile.h"

namespace Caramora::Server {

namespace {

constexpr int kRsaBits = 2048;
constexpr int kCertificateDays = 3650;  // a local server's own certificate; renewed by deleting it

}  // namespace

KeyMaterial::KeyMaterial(const std::filesystem::path& dataDir, const std::string& tlsCertPath,
                         const std::string& tlsKeyPath) {
    LoadOrCreateTls(dataDir, tlsCertPath, tlsKeyPath);
    LoadOrCreateReceiptKey(dataDir);
}

void KeyMaterial::LoadOrCreateTls(const std::filesystem::path& dataDir, const std::string& certPath,
                                  const std::string& keyPath) {
    if (certPath.empty() != keyPath.empty())
        throw std::runtime_error("a TLS certificate and its key must be given together");
    const bool given = !certPath.empty();
    m_tlsCertPath = given ? std::filesystem::path(certPath) : dataDir / "tls" / "server-cert.pem";
    const std::filesystem::path key =
        given ? std::filesystem::path(keyPath) : dataDir / "tls" / "server-key.pem";
    if (!given && !std::filesystem::exists(m_tlsCertPath)) {
        PkeyPtr created = Crypto::GenerateRsaKey(kRsaBits);
        X509Ptr cert = Crypto::SelfSignedCertificate(created.get(), "localhost", kCertificateDays);
        AtomicFile::Write(key, Crypto::PrivateKeyPem(created.get()), true);
        AtomicFile::Write(m_tlsCertPath, Crypto::CertificatePem(cert.get()), false);
    }
    m_tlsCert = Crypto::ReadCertificatePem(AtomicFile::Read(m_tlsCertPath));
    m_tlsKey = Crypto::ReadPrivateKeyPem(AtomicFile::Read(key));
    if (!m_tlsCert || !m_tlsKey)
        throw std::runtime_error(
            fmt::format("cannot read the TLS certificate {} or its key", m_tlsCertPath.string()));
}

void KeyMaterial::LoadOrCreateReceiptKey(const std::filesystem::path& dataDir) {
    const std::filesystem::path privatePath = dataDir / "keys" / "receipt-signing-key.pem";
    if (!std::filesystem::exists(privatePath)) {
        PkeyPtr created = Crypto::GenerateRsaKey(kRsaBits);
        AtomicFile::Write(privatePath, Crypto::PrivateKeyPem(created.get()), true);
        // The public half beside it, in Google Play's form, for whoever configures a client-side check.
        AtomicFile::Write(dataDir / "keys" / "receipt-signing-public.txt",
                          Crypto::PublicKeyBase64Der(created.get()), false);
    }
    m_receiptKey = Crypto::ReadPrivateKeyPem(AtomicFile::Read(privatePath));
    if (!m_receiptKey) throw std::runtime_error(fmt::format("cannot read {}", privatePath.string()));
}

}  // namespace Caramora::Server
