#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    static std::string HmacSha256Hex(std::string_view key, std::string_view data);
    // AES-256-GCM under a 32-byte key, as base64 of nonce, ciphertext and tag; Open gives nothing for a
    // text that was not sealed under `key` or was changed.
    static std::string Seal(std::string_view key, std::string_view plain);
    static std::optional<std::string> Open(std::string_view key, std::string_view sealed);
    static std::string Base64Encode(std::string_view data);
    static std::optional<std::string> Base64Decode(std::string_view text);

    // A P-256 key: made in a moment, where an RSA key of the same strength takes seconds on a phone.
    static PkeyPtr GenerateEcKey();
    static std::string PrivateKeyPem(evp_pkey_st* key);
    static std::string PublicKeyPem(evp_pkey_st* key);
    // The public key as Google Play shows it: base64 of the DER SubjectPublicKeyInfo.
    static std::string PublicKeyBase64Der(evp_pkey_st* key);
    static PkeyPtr ReadPrivateKeyPem(const std::string& pem);
    // A public key given as PEM or as base64 DER; null when unreadable.
    static PkeyPtr ReadPublicKey(const std::string& text);

    // A receipt's signature, base64: SHA1withRSA with an RSA key (what Google Play puts on purchase data),
    // ECDSA with SHA-256 with an elliptic-curve key (the sandbox store's own).
    static std::string SignReceipt(evp_pkey_st* key, std::string_view data);
    static bool VerifyReceipt(evp_pkey_st* key, std::string_view data, std::string_view signatureBase64);

    // A self-signed end-entity certificate for a TLS server known by `names` (host names and addresses;
    // the first is its common name). It can sign nothing, so trusting it trusts this one server only.
    static X509Ptr SelfSignedLeaf(evp_pkey_st* key, const std::vector<std::string>& names, int days);
    // Whether `cert` is a leaf that names every one of `names` and is valid for at least `days` more.
    static bool LeafServes(x509_st* cert, const std::vector<std::string>& names, int days);
    static std::string CertificatePem(x509_st* cert);
    static X509Ptr ReadCertificatePem(const std::string& pem);
};

}  // namespace Caramora::Server
