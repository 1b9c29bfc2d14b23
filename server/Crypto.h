#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_pkey_st;
struct x509_st;

namespace Caramora::Server {

struct PkeyFree {
    void operator()(evp_pkey_st* key) const;
};
struct X509Free {
    void operator()(x509_st* cert) const;
};
using PkeyPtr = std::unique_ptr<evp_pkey_st, PkeyFree>;
using X509Ptr = std::unique_ptr<x509_st, X509Free>;

// The few cryptographic operations the server needs, over OpenSSL.
class Crypto {
public:
    // `bytes` bytes from the operating system's generator, as lower-case hex.
    static std::string RandomHex(size_t bytes);
    static std::string Sha256Hex(std::string_view data);
    static std::string Base64Encode(std::string_view data);
    static std::optional<std::string> Base64Decode(std::string_view text);

    static PkeyPtr GenerateRsaKey(int bits);
    static std::string PrivateKeyPem(evp_pkey_st* key);
    static std::string PublicKeyPem(evp_pkey_st* key);
    // The public key as Google Play shows it: base64 of the DER SubjectPublicKeyInfo.
    static std::string PublicKeyBase64Der(evp_pkey_st* key);
    static PkeyPtr ReadPrivateKeyPem(const std::string& pem);
    // A public key given as PEM or as base64 DER; null when unreadable.
    static PkeyPtr ReadPublicKey(const std::string& text);

    // SHA1withRSA, the signature Google Play puts on purchase data; base64.
    static std::string SignSha1(evp_pkey_st* key, std::string_view data);
    static bool VerifySha1(evp_pkey_st* key, std::string_view data, std::string_view signatureBase64);

    static X509Ptr SelfSignedCertificate(evp_pkey_st* key, const std::string& commonName, int days);
    static std::string CertificatePem(x509_st* cert);
    static X509Ptr ReadCertificatePem(const std::string& pem);
};

}  // namespace Caramora::Server
