/*
 * Wraps OpenSSL for random ids, hashes, sealed texts, receipt signatures, keys and certificates.
 * Functions that produce something throw through Require when OpenSSL fails, while those that read
 * outside input answer with null, nullopt or false, which callers must check. Two pairs have to
 * change together: Open relies on the byte layout Seal writes, and VerifyReceipt on the digest
 * SignReceipt uses. Nothing is kept between calls.
 */
#include "server/Crypto.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>
#include <vector>

namespace Caramora::Server {

namespace {

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;

struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

constexpr size_t kSealKeyBytes = 32;
// This is OpenSSL's default nonce length for GCM, so neither Seal nor Open has to set it.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

// The pointer leads into the BIO's own buffer, so the text is copied before the caller frees the
// BIO.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}

// The BIO reads from `text` without copying it, so the string must outlive the BIO.
BioPtr MemoryBio(const std::string& text) {
    return BioPtr(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

// Gives two lower-case digits for each byte, high half first, so 16 bytes become 32 characters.
std::string Hex(const unsigned char* data, size_t size) {
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 0xf]);
    }
    return out;
}

bool IsAddress(const std::string& name) {
    // Parses IPv4 and IPv6 and gives null for other texts. Only success matters, so the result is
    // freed at once; freeing null is allowed.
    ASN1_OCTET_STRING* address = a2i_IPADDRESS(name.c_str());
    ASN1_OCTET_STRING_free(address);
    return address != nullptr;
}

// Google Play signs with SHA1withRSA; an elliptic-curve key gets a modern digest.
const EVP_MD* ReceiptDigest(EVP_PKEY* key) {
    return EVP_PKEY_get_base_id(key) == EVP_PKEY_EC ? EVP_sha256() : EVP_sha1();
}

}  // namespace

void PkeyFree::operator()(evp_pkey_st* key) const {
    EVP_PKEY_free(key);
}
void X509Free::operator()(x509_st* cert) const {
    X509_free(cert);
}

std::string Crypto::RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    Require(RAND_bytes(buffer.data(), static_cast<int>(bytes)) == 1, "random generator failed");
    return Hex(buffer.data(), bytes);
}

std::string Crypto::Sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    Require(EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr) == 1, "sha256 failed");
    return Hex(digest, size);
}

// Key and data have the same type, so swapping them compiles but gives a different code.
std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    Require(HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
                 reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &size) != nullptr,
            "hmac failed");
    return Hex(digest, size);
}

// The result is Base64 over nonce, ciphertext and tag, in that order. A text of 5 bytes makes 12 +
// 5 + 16 = 33 bytes, or 44 characters.
std::string Crypto::Seal(std::string_view key, std::string_view plain) {
    Require(key.size() == kSealKeyBytes, "a sealing key has 32 bytes");
    std::string out(kNonceBytes + plain.size() + kTagBytes, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    // The nonce must be new for each call: using one twice with the same key breaks GCM's
    // protection. It also makes equal texts seal differently.
    Require(RAND_bytes(bytes, kNonceBytes) == 1, "random generator failed");
    CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    int size = 0;
    // GCM adds no padding, so the ciphertext is as long as the plain text. EncryptFinal writes
    // nothing and sets `size` to 0, which is why the tag's place is computed from plain.size().
    // The tag can be read only after that call.
    Require(EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                               reinterpret_cast<const unsigned char*>(key.data()), bytes) == 1 &&
                EVP_EncryptUpdate(ctx.get(), bytes + kNonceBytes, &size,
                                  reinterpret_cast<const unsigned char*>(plain.data()),
                                  static_cast<int>(plain.size())) == 1 &&
                EVP_EncryptFinal_ex(ctx.get(), bytes + kNonceBytes + size, &size) == 1 &&
                EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes,
                                    bytes + kNonceBytes + plain.size()) == 1,
            "sealing failed");
    return Base64Encode(out);
}

std::optional<std::string> Crypto::Open(std::string_view key, std::string_view sealed) {
    const auto data = Base64Decode(sealed);
    // The length is checked before the subtraction below, which would wrap around for shorter
    // data. Exactly 28 bytes is valid and holds an empty text.
    if (key.size() != kSealKeyBytes || !data || data->size() < kNonceBytes + kTagBytes) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data->data());
    const size_t length = data->size() - kNonceBytes - kTagBytes;
    std::string plain(length, '\0');
    CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    int size = 0;
    // A copy, because the control call takes a pointer to non-const data.
    std::string tag = data->substr(kNonceBytes + length);
    // The tag must be set before DecryptFinal, which compares it. Until that succeeds the
    // decrypted bytes are unproven, so they are not returned on failure.
    const bool ok =
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), bytes) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &size,
                          bytes + kNonceBytes, static_cast<int>(length)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + size, &size) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

std::string Crypto::Base64Encode(std::string_view data) {
    // Four characters for every three bytes begun. EncodeBlock also writes a closing zero, which
    // falls on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    const int size =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(size));
    return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    std::string clean;
    for (char c : text)
        if (c != '\n' && c != '\r' && c != ' ') clean.push_back(c);
    // DecodeBlock works on whole groups of four, so line breaks and spaces are taken out before
    // counting.
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out(clean.size() / 4 * 3, '\0');
    const int size =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (size < 0) return std::nullopt;
    size_t length = static_cast<size_t>(size);
    // DecodeBlock counts the padding as data; drop one byte per "=".
    for (size_t i = clean.size(); i > 0 && clean[i - 1] == '=' && length > 0; --i) --length;
    // "QQ==" decodes to 3 bytes; less two for the padding, 1 is left, the letter A.
    out.resize(length);
    return out;
}

PkeyPtr Crypto::GenerateEcKey() {
    PkeyPtr key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "EC key generation failed");
    return key;
}

std::string Crypto::PrivateKeyPem(evp_pkey_st* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    // No cipher or password is passed, so the key is written unencrypted and the caller has to
    // protect the text.
    Require(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "PEM write failed");
    return BioText(bio.get());
}

std::string Crypto::PublicKeyPem(evp_pkey_st* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    Require(PEM_write_bio_PUBKEY(bio.get(), key) == 1, "PEM write failed");
    return BioText(bio.get());
}

std::string Crypto::PublicKeyBase64Der(evp_pkey_st* key) {
    // A null pointer tells i2d_PUBKEY to allocate the buffer, which then has to be released with
    // OPENSSL_free.
    unsigned char* der = nullptr;
    const int size = i2d_PUBKEY(key, &der);
    Require(size > 0, "DER write failed");
    std::string out = Base64Encode(std::string_view(reinterpret_cast<char*>(der), static_cast<size_t>(size)));
    OPENSSL_free(der);
    return out;
}

PkeyPtr Crypto::ReadPrivateKeyPem(const std::string& pem) {
    BioPtr bio = MemoryBio(pem);
    return PkeyPtr(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

// Takes a PEM text or the bare Base64 that PublicKeyBase64Der writes, and returns null if the text
// cannot be read.
PkeyPtr Crypto::ReadPublicKey(const std::string& text) {
    if (text.find("-----BEGIN") != std::string::npos) {
        BioPtr bio = MemoryBio(text);
        return PkeyPtr(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    }
    const auto der = Base64Decode(text);
    if (!der) return nullptr;
    // d2i_PUBKEY moves the pointer it is given, so it gets one of its own.
    const auto* cursor = reinterpret_cast<const unsigned char*>(der->data());
    return PkeyPtr(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())));
}

std::string Crypto::SignReceipt(evp_pkey_st* key, std::string_view data) {
    MdCtxPtr ctx(EVP_MD_CTX_new());
    Require(EVP_DigestSignInit(ctx.get(), nullptr, ReceiptDigest(key), nullptr, key) == 1,
            "sign init failed");
    size_t size = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // The first call, without a buffer, only asks for the largest possible size. An elliptic-curve
    // signature can turn out shorter, hence the resize after signing.
    Require(EVP_DigestSign(ctx.get(), nullptr, &size, bytes, data.size()) == 1, "sign failed");
    std::string signature(size, '\0');
    Require(EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, bytes,
                           data.size()) == 1,
            "sign failed");
    signature.resize(size);
    return Base64Encode(signature);
}

bool Crypto::VerifyReceipt(evp_pkey_st* key, std::string_view data, std::string_view signatureBase64) {
    const auto signature = Base64Decode(signatureBase64);
    if (!signature || signature->empty()) return false;
    MdCtxPtr ctx(EVP_MD_CTX_new());
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, ReceiptDigest(key), nullptr, key) != 1) return false;
    // OpenSSL answers 0 for a wrong signature and may answer a negative number for an error, so
    // only 1 counts as a match.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature->data()),
                            signature->size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

X509Ptr Crypto::SelfSignedLeaf(evp_pkey_st* key, const std::vector<std::string>& names, int days) {
    Require(!names.empty(), "a certificate needs a name");
    X509Ptr cert(X509_new());
    Require(cert != nullptr, "certificate allocation failed");
    // The field counts from zero: 2 means X.509 version 3, which the extensions below need.
    X509_set_version(cert.get(), 2);
    std::string serial = RandomHex(16);
    BIGNUM* number = nullptr;
    BN_hex2bn(&number, serial.c_str());
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    // Valid from an hour ago, so a client whose clock is a little slow accepts it too.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(days) * 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(names.front().c_str()), -1, -1, 0);
    // The subject is copied here, so its name must be complete by now. Subject and issuer being
    // equal makes the certificate self-issued.
    X509_set_issuer_name(cert.get(), name);
    std::string altNames;
    for (const auto& each : names) {
        altNames += (altNames.empty() ? "" : ",") + std::string(IsAddress(each) ? "IP:" : "DNS:") + each;
    }
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // No key usage list: OpenSSL would then refuse the certificate as its own issuer when it is trusted.
    const std::pair<const char*, std::string> extensions[] = {{"subjectAltName", altNames},
                                                              {"basicConstraints", "critical,CA:FALSE"},
                                                              {"extendedKeyUsage", "serverAuth"}};
    for (const auto& [kind, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_nconf(nullptr, &ctx, kind, value.c_str());
        Require(extension != nullptr, "certificate extension failed");
        // X509_add_ext stores a copy, so this one is still ours to free.
        X509_add_ext(cert.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last, since the signature covers everything set above.
    Require(X509_sign(cert.get(), key, EVP_sha256()) > 0, "certificate signing failed");
    return cert;
}

// Tells whether a certificate can stay in use: it is no CA, has more than `days` days left and
// covers every name. An empty list passes the name check.
bool Crypto::LeafServes(x509_st* cert, const std::vector<std::string>& names, int days) {
    if (X509_check_ca(cert) != 0) return false;
    time_t until = time(nullptr) + static_cast<time_t>(days) * 86400;
    // X509_cmp_time gives 0 on error and a negative number if the expiry is not after `until`;
    // both refuse the certificate.
    if (X509_cmp_time(X509_get0_notAfter(cert), &until) <= 0) return false;
    for (const auto& name : names) {
        // Addresses and host names are different kinds of entry in the certificate, so the check
        // is chosen by the same test that SelfSignedLeaf uses to write them.
        const bool matches = IsAddress(name) ? X509_check_ip_asc(cert, name.c_str(), 0) == 1
                                             : X509_check_host(cert, name.c_str(), 0, 0, nullptr) == 1;
        if (!matches) return false;
    }
    return true;
}

std::string Crypto::CertificatePem(x509_st* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    Require(PEM_write_bio_X509(bio.get(), cert) == 1, "PEM write failed");
    return BioText(bio.get());
}

// Reads only the first certificate in the text, and returns null if there is none.
X509Ptr Crypto::ReadCertificatePem(const std::string& pem) {
    BioPtr bio = MemoryBio(pem);
    return X509Ptr(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

}  // namespace Caramora::Server
