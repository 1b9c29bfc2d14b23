#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "server/Crypto.h"

namespace Caramora::Server {

// The server's keys: the TLS certificate and key (given, or a self-signed leaf made at first start) and the
// key pair that signs and checks sandbox store receipts. Created keys are P-256, so a first start is quick;
// they live in the data folder, readable by the owner only; nothing is built in.
class KeyMaterial {
public:
    // Empty paths mean "the data folder's own, created when missing".
    // `serverNames`: the host names and addresses a created certificate must name.
    KeyMaterial(const std::filesystem::path& dataDir, const std::string& tlsCertPath,
                const std::string& tlsKeyPath, const std::vector<std::string>& serverNames);

    x509_st* TlsCertificate() const { return m_tlsCert.get(); }
    evp_pkey_st* TlsKey() const { return m_tlsKey.get(); }
    const std::filesystem::path& TlsCertificatePath() const { return m_tlsCertPath; }
    evp_pkey_st* ReceiptSigningKey() const { return m_receiptKey.get(); }
    // 32 secret bytes that hash and seal the players' login identifiers.
    const std::string& IdentityKey() const { return m_identityKey; }

private:
    void LoadOrCreateTls(const std::filesystem::path& dataDir, const std::string& certPath,
                         const std::string& keyPath, const std::vector<std::string>& serverNames);
    bool OwnCertificateServes(const std::vector<std::string>& serverNames) const;
    void LoadOrCreateReceiptKey(const std::filesystem::path& dataDir);
    void LoadOrCreateIdentityKey(const std::filesystem::path& dataDir);

    std::filesystem::path m_tlsCertPath;
    X509Ptr m_tlsCert;
    PkeyPtr m_tlsKey;
    PkeyPtr m_receiptKey;
    std::string m_identityKey;
};

}  // namespace Caramora::Server
