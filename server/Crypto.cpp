#include "server/Crypto.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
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

std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}

BioPtr MemoryBio(const std::string& text) {
    return BioPtr(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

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

std::string Crypto::Base64Encode(std::string_view data) {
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
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out(clean.size() / 4 * 3, '\0');
    const int size =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (size < 0) return std::nullopt;
    size_t length = static_cast<size_t>(size);
    // DecodeBlock counts the padding as data; drop one byte per "=".
    for (size_t i = clean.size(); i > 0 && clean[i - 1] == '=' && length > 0; --i) --length;
    out.resize(length);
    return out;
}

PkeyPtr Crypto::GenerateRsaKey(int bits) {
    PkeyPtr key(EVP_RSA_gen(static_cast<unsigned int>(bits)));
    Require(key != nullptr, "RSA key generation failed");
    return key;
}

std::string Crypto::PrivateKeyPem(evp_pkey_st* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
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

PkeyPtr Crypto::ReadPublicKey(const std::string& text) {
    if (text.find("-----BEGIN") != std::string::npos) {
        BioPtr bio = MemoryBio(text);
        return PkeyPtr(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    }
    const auto der = Base64Decode(text);
    if (!der) return nullptr;
    const auto* cursor = reinterpret_cast<const unsigned char*>(der->data());
    return PkeyPtr(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())));
}

std::string Crypto::SignSha1(evp_pkey_st* key, std::string_view data) {
    MdCtxPtr ctx(EVP_MD_CTX_new());
    Require(EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key) == 1, "sign init failed");
    size_t size = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    Require(EVP_DigestSign(ctx.get(), nullptr, &size, bytes, data.size()) == 1, "sign failed");
    std::string signature(size, '\0');
    Require(EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, bytes,
                           data.size()) == 1,
            "sign failed");
    signature.resize(size);
    return Base64Encode(signature);
}

bool Crypto::VerifySha1(evp_pkey_st* key, std::string_view data, std::string_view signatureBase64) {
    const auto signature = Base64Decode(signatureBase64);
    if (!signature || signature->empty()) return false;
    MdCtxPtr ctx(EVP_MD_CTX_new());
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key) != 1) return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature->data()),
                            signature->size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

X509Ptr Crypto::SelfSignedCertificate(evp_pkey_st* key, const std::string& commonName, int days) {
    X509Ptr cert(X509_new());
    Require(cert != nullptr, "certificate allocation failed");
    X509_set_version(cert.get(), 2);
    std::string serial = RandomHex(16);
    BIGNUM* number = nullptr;
    BN_hex2bn(&number, serial.c_str());
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(days) * 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    for (const char* ext :
         {"subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1", "basicConstraints=critical,CA:TRUE",
          "keyUsage=critical,digitalSignature,keyEncipherment,keyCertSign"}) {
        const std::string text(ext);
        const auto split = text.find('=');
        X509_EXTENSION* extension =
            X509V3_EXT_nconf(nullptr, &ctx, text.substr(0, split).c_str(), text.substr(split + 1).c_str());
        Require(extension != nullptr, "certificate extension failed");
        X509_add_ext(cert.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    Require(X509_sign(cert.get(), key, EVP_sha256()) > 0, "certificate signing failed");
    return cert;
}

std::string Crypto::CertificatePem(x509_st* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    Require(PEM_write_bio_X509(bio.get(), cert) == 1, "PEM write failed");
    return BioText(bio.get());
}

X509Ptr Crypto::ReadCertificatePem(const std::string& pem) {
    BioPtr bio = MemoryBio(pem);
    return X509Ptr(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

}  // namespace Caramora::Server
