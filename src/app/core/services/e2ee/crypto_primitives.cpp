/*
 * Wraps OpenSSL calls so that callers see only Qt byte arrays. The functions first make sure that
 * the library is bound and the arguments fit, then run OpenSSL and compare its status with 1.
 * Contexts belong to a unique_ptr, so early returns free them. Output buffers start uninitialised,
 * which is why a failed call must return an empty result and not the buffer. Both AES directions
 * share runAesCbc.
 */
#include "crypto_primitives.h"

#include <memory>

#include "core/services/e2ee/libcrypto.h"

namespace lanmere::crypto {

namespace {

// OpenSSL looks an algorithm up by name on every fetch; the handles are fetched once and
// kept for the process, which keeps sealing a message close to the cost of the raw calls.
EVP_MAC *hmacAlgorithm(const LibCrypto &ssl)
{
    // A local static is initialised once, even with several threads. A failed fetch stays null for
    // the whole process, so callers test the handle before they use it.
    static EVP_MAC *const mac = ssl.EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return mac;
}

EVP_CIPHER *aes256CbcAlgorithm(const LibCrypto &ssl)
{
    static EVP_CIPHER *const cipher = ssl.EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return cipher;
}

EVP_KDF *pbkdf2Algorithm(const LibCrypto &ssl)
{
    static EVP_KDF *const kdf = ssl.EVP_KDF_fetch(nullptr, "PBKDF2", nullptr);
    return kdf;
}

EVP_MD *sha256Algorithm(const LibCrypto &ssl)
{
    static EVP_MD *const md = ssl.EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return md;
}

// A context exists only once the library is bound.
struct MacCtxDeleter { void operator()(EVP_MAC_CTX *ctx) const { LibCrypto::get()->EVP_MAC_CTX_free(ctx); } };
// The deleters look the library up again because unique_ptr passes them only the context; it does
// not call them for a null one.
struct CipherCtxDeleter { void operator()(EVP_CIPHER_CTX *ctx) const { LibCrypto::get()->EVP_CIPHER_CTX_free(ctx); } };
struct KdfCtxDeleter { void operator()(EVP_KDF_CTX *ctx) const { LibCrypto::get()->EVP_KDF_CTX_free(ctx); } };

// OpenSSL treats a null key pointer as "keep the previous key"; an empty view may carry one.
const unsigned char *bytesOf(QByteArrayView view)
{
    static const unsigned char empty = 0;
    return view.isEmpty() ? &empty : reinterpret_cast<const unsigned char *>(view.data());
}

unsigned char *bytesOf(QByteArray &bytes)
{
    // Non-const data() detaches a shared array, so OpenSSL writes into this one alone.
    return reinterpret_cast<unsigned char *>(bytes.data());
}

std::optional<QByteArray> runAesCbc(bool encrypt, QByteArrayView key, QByteArrayView iv, QByteArrayView input)
{
    const LibCrypto *ssl = LibCrypto::get();
    if (!ssl || key.size() != kAes256KeySize || iv.size() != kAesBlockSize || !aes256CbcAlgorithm(*ssl))
        return std::nullopt;
    // PKCS#7 adds 1 to 16 bytes, so even an empty plaintext encrypts to one block and a valid
    // ciphertext is a non-empty multiple of 16.
    if (!encrypt && (input.isEmpty() || input.size() % kAesBlockSize != 0))
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(ssl->EVP_CIPHER_CTX_new());
    // OpenSSL is not told the lengths of key and IV and simply reads 32 and 16 bytes; the size
    // checks above keep those reads inside the views.
    if (!ctx
        || ssl->EVP_CipherInit_ex2(ctx.get(), aes256CbcAlgorithm(*ssl), bytesOf(key), bytesOf(iv), encrypt ? 1 : 0,
                                   nullptr)
            != 1) {
        return std::nullopt;
    }

    // Leaves room for a whole block of padding. A plaintext of 20 bytes gets 36: the update writes
    // 16, the final step 16 more, and the array is cut to 32.
    QByteArray output(input.size() + kAesBlockSize, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    // The final step continues where the update stopped. When decrypting, it is also where wrong
    // padding is found.
    if (ssl->EVP_CipherUpdate(ctx.get(), bytesOf(output), &written, bytesOf(input), int(input.size())) != 1
        || ssl->EVP_CipherFinal_ex(ctx.get(), bytesOf(output) + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.truncate(written + finalWritten);
    return output;
}

} // namespace

QByteArray randomBytes(int count)
{
    const LibCrypto *ssl = LibCrypto::get();
    if (!ssl || count <= 0)
        return {};
    QByteArray bytes(count, Qt::Uninitialized);
    // A failed call gives an empty array, so callers can recognise it by size and never receive
    // unfilled bytes.
    if (ssl->RAND_bytes(bytesOf(bytes), count) != 1)
        return {};
    return bytes;
}

QByteArray sha256(QByteArrayView data)
{
    const LibCrypto *ssl = LibCrypto::get();
    if (!ssl || !sha256Algorithm(*ssl))
        return {};
    QByteArray digest(kSha256Size, Qt::Uninitialized);
    unsigned int length = 0;
    if (ssl->EVP_Digest(bytesOf(data), size_t(data.size()), bytesOf(digest), &length, sha256Algorithm(*ssl), nullptr)
            != 1
        || length != unsigned(kSha256Size)) {
        return {};
    }
    return digest;
}

QByteArray hmacSha256(QByteArrayView key, QByteArrayView data)
{
    const LibCrypto *ssl = LibCrypto::get();
    if (!ssl || !hmacAlgorithm(*ssl))
        return {};
    std::unique_ptr<EVP_MAC_CTX, MacCtxDeleter> ctx(ssl->EVP_MAC_CTX_new(hmacAlgorithm(*ssl)));
    // The parameters below keep pointers, not copies, so this array must live until the MAC is
    // initialised. The 0 passed as its length makes OpenSSL measure the string.
    char digestName[] = "SHA256";
    const OSSL_PARAM params[] = {
        ssl->OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
        ssl->OSSL_PARAM_construct_end(),
    };
    QByteArray mac(kSha256Size, Qt::Uninitialized);
    size_t length = 0;
    // The order of the tests matters: a null context stops the chain before any call uses it.
    if (!ctx || ssl->EVP_MAC_init(ctx.get(), bytesOf(key), size_t(key.size()), params) != 1
        || ssl->EVP_MAC_update(ctx.get(), bytesOf(data), size_t(data.size())) != 1
        || ssl->EVP_MAC_final(ctx.get(), bytesOf(mac), &length, size_t(mac.size())) != 1
        || length != size_t(kSha256Size)) {
        return {};
    }
    return mac;
}

QByteArray pbkdf2HmacSha256(QByteArrayView password, QByteArrayView salt, int iterations, int length)
{
    const LibCrypto *ssl = LibCrypto::get();
    if (!ssl || iterations < 1 || length <= 0 || !pbkdf2Algorithm(*ssl))
        return {};
    std::unique_ptr<EVP_KDF_CTX, KdfCtxDeleter> ctx(ssl->EVP_KDF_CTX_new(pbkdf2Algorithm(*ssl)));
    if (!ctx)
        return {};
    char digestName[] = "SHA256";
    // The parameter takes the address of a 64-bit value, so the int is widened into a variable
    // that lives until the derivation.
    uint64_t iterationCount = uint64_t(iterations);
    // The constructors want non-const pointers although password and salt are only read, hence the
    // casts. The end marker tells OpenSSL where the list stops.
    const OSSL_PARAM params[] = {
        ssl->OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD,
                                               const_cast<unsigned char *>(bytesOf(password)), size_t(password.size())),
        ssl->OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<unsigned char *>(bytesOf(salt)),
                                               size_t(salt.size())),
        ssl->OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_ITER, &iterationCount),
        ssl->OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digestName, 0),
        ssl->OSSL_PARAM_construct_end(),
    };
    QByteArray derived(length, Qt::Uninitialized);
    if (ssl->EVP_KDF_derive(ctx.get(), bytesOf(derived), size_t(length), params) != 1)
        return {};
    return derived;
}

std::optional<QByteArray> aes256CbcEncrypt(QByteArrayView key, QByteArrayView iv, QByteArrayView plaintext)
{
    return runAesCbc(true, key, iv, plaintext);
}

std::optional<QByteArray> aes256CbcDecrypt(QByteArrayView key, QByteArrayView iv, QByteArrayView ciphertext)
{
    return runAesCbc(false, key, iv, ciphertext);
}

bool constantTimeEquals(QByteArrayView a, QByteArrayView b)
{
    const LibCrypto *ssl = LibCrypto::get();
    // Different lengths return early, which reveals only the length.
    if (!ssl || a.size() != b.size())
        return false;
    // An ordinary memcmp may stop at the first difference; this one reads every byte. Two empty
    // views compare equal, so a caller must rule out a failed, empty MAC itself.
    return ssl->CRYPTO_memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

} // namespace lanmere::crypto
