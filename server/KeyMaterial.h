#pragma once

#include <filesystem>
#include <string>

#include "server/Crypto.h"

namespace Caramora::Server {

// The server's keys: the TLS certificate and key (given, or self-signed at first start) and the key pair
// that signs and checks sandbox store receipts. Created keys live in the data folder, readable by the owner
// only; nothing is built in.
class KeyMaterial {
public:
    // Empty paths mean "the data folder's own, created when missing".
    KeyMaterial(const std::filesystem::path& dataDir, const std::string& tlsCertPath,
                const std::string& tlsKeyPath);

    x509_st* TlsCertificate() const { return m_tlsCert.get(); }
    evp_pkey_st* TlsKey() const { return m_tlsKey.get(); }
    const std::filesystem::path& TlsCertificatePath() const { return m_tlsCertPath; }
    evp_pkey_st* ReceiptSigningKey() const { return m_receiptKey.get(); }

private:
    void LoadOrCreateTls(const std::filesystem::path& dataDir, const std::string& certPath,
                         const std::string& keyPath);
    void LoadOrCreateReceiptKey(const std::filesystem::path& dataDir);

    std::filesystem::path m_tlsCertPath;
    X509Ptr m_tlsCert;
    PkeyPtr m_tlsKey;
    PkeyPtr m_receiptKey;
};

}  // namespace Caramora::Server
