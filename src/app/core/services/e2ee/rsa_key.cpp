/*
 * Creates, imports, exports and applies RSA keys through the late-bound libcrypto. The factories
 * check that the library is bound, test the numbers they are given, and wrap the finished EVP_PKEY
 * in an RsaKey, which owns it and notes whether the private half is present. The other methods
 * treat a non-null m_key as proof that the library is there, so they test the key before touching
 * LibCrypto::get(). Encryption and decryption split data into OAEP blocks and share one context
 * setup. Failures come back as no value, and OpenSSL temporaries are freed by their smart pointers
 * on every path.
 */
#include "rsa_key.h"

#include <memory>
#include <utility>

#include "core/services/e2ee/libcrypto.h"

namespace lanmere::crypto {

namespace {

// Whatever OpenSSL made was made through the bound library, so freeing it finds it bound.
struct BnDeleter { void operator()(BIGNUM *bn) const { LibCrypto::get()->BN_clear_free(bn); } };
struct BnCtxDeleter { void operator()(BN_CTX *ctx) const { LibCrypto::get()->BN_CTX_free(ctx); } };
struct PkeyCtxDeleter { void operator()(EVP_PKEY_CTX *ctx) const { LibCrypto::get()->EVP_PKEY_CTX_free(ctx); } };
struct ParamBldDeleter { void operator()(OSSL_PARAM_BLD *bld) const { LibCrypto::get()->OSSL_PARAM_BLD_free(bld); } };
struct ParamDeleter { void operator()(OSSL_PARAM *params) const { LibCrypto::get()->OSSL_PARAM_free(params); } };

using Bn = std::unique_ptr<BIGNUM, BnDeleter>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter>;

constexpr int kOaepOverhead = 42; // 2 · SHA-1 length + 2

Bn newBn(const LibCrypto &ssl)
{
    return Bn(ssl.BN_new());
}

// Reads the bytes as an unsigned big-endian number. Empty input becomes zero, which the later
// range checks reject; a null result means OpenSSL could not allocate.
Bn bnFromBytes(const LibCrypto &ssl, QByteArrayView bytes)
{
    return Bn(ssl.BN_bin2bn(reinterpret_cast<const unsigned char *>(bytes.data()), int(bytes.size()), nullptr));
}

QByteArray bytesFromBn(const LibCrypto &ssl, const BIGNUM *bn)
{
    // Rounds the bit count up to whole bytes, so there are no leading zeros: 65537 has 17 bits,
    // (17 + 7) / 8 = 3, giving 01 00 01. Zero gives an empty array.
    QByteArray bytes((ssl.BN_num_bits(bn) + 7) / 8, Qt::Uninitialized);
    ssl.BN_bn2bin(bn, reinterpret_cast<unsigned char *>(bytes.data()));
    return bytes;
}

bool modulusSizeAccepted(const LibCrypto &ssl, const BIGNUM *n)
{
    // Counts significant bits, so leading zero bytes in the input do not make a short modulus
    // pass. Both bounds are inclusive.
    const int bits = ssl.BN_num_bits(n);
    return bits >= RsaKey::kMinBits && bits <= RsaKey::kMaxBits;
}

// An even exponent, zero included, has no inverse modulo the even p−1 and so no matching private
// key, and an exponent of one would leave the message unchanged. 3 and 65537 pass.
bool publicExponentAccepted(const LibCrypto &ssl, const BIGNUM *e, const BIGNUM *n)
{
    return ssl.BN_is_odd(e) && !ssl.BN_is_one(e) && ssl.BN_num_bits(e) < ssl.BN_num_bits(n);
}

// The caller owns the returned key, which is null on failure. The selection names the parts to
// import: n and e for a public key, the private values too for a key pair.
EVP_PKEY *keyFromParams(const LibCrypto &ssl, OSSL_PARAM_BLD *builder, int selection)
{
    std::unique_ptr<OSSL_PARAM, ParamDeleter> params(ssl.OSSL_PARAM_BLD_to_param(builder));
    PkeyCtx ctx(ssl.EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY *key = nullptr;
    if (!params || !ctx || ssl.EVP_PKEY_fromdata_init(ctx.get()) != 1
        || ssl.EVP_PKEY_fromdata(ctx.get(), &key, selection, params.get()) != 1) {
        return nullptr;
    }
    return key;
}

PkeyCtx oaepContext(const LibCrypto &ssl, EVP_PKEY *key, bool encrypt)
{
    PkeyCtx ctx(ssl.EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!ctx)
        return nullptr;
    // The init call has to come first, because the RSA settings below are accepted only on a
    // context already set up for encryption or decryption.
    const int init = encrypt ? ssl.EVP_PKEY_encrypt_init(ctx.get()) : ssl.EVP_PKEY_decrypt_init(ctx.get());
    if (init != 1 || ssl.EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) != 1
        || ssl.EVP_PKEY_CTX_set_rsa_oaep_md_name(ctx.get(), "SHA1", nullptr) != 1
        || ssl.EVP_PKEY_CTX_set_rsa_mgf1_md_name(ctx.get(), "SHA1", nullptr) != 1) {
        return nullptr;
    }
    return ctx;
}

} // namespace

RsaKey::~RsaKey()
{
    if (m_key)
        LibCrypto::get()->EVP_PKEY_free(m_key);
}

// The source is left without a key and without the private flag, so its destructor frees nothing
// and its operations report failure.
RsaKey::RsaKey(RsaKey &&other) noexcept
    : m_key(std::exchange(other.m_key, nullptr)), m_hasPrivate(std::exchange(other.m_hasPrivate, false))
{
}

RsaKey &RsaKey::operator=(RsaKey &&other) noexcept
{
    // Without this test, assigning a key to itself would free it and then keep the dangling
    // pointer.
    if (this != &other) {
        if (m_key)
            LibCrypto::get()->EVP_PKEY_free(m_key);
        m_key = std::exchange(other.m_key, nullptr);
        m_hasPrivate = std::exchange(other.m_hasPrivate, false);
    }
    return *this;
}

std::optional<RsaKey> RsaKey::generate()
{
    const LibCrypto *ssl = LibCrypto::get();
    if (!ssl)
        return std::nullopt;
    PkeyCtx ctx(ssl->EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY *key = nullptr;
    // No public exponent is set, so OpenSSL uses its default, 65537.
    if (!ctx || ssl->EVP_PKEY_keygen_init(ctx.get()) != 1
        || ssl->EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), kGeneratedBits) != 1
        || ssl->EVP_PKEY_generate(ctx.get(), &key) != 1) {
        return std::nullopt;
    }
    return RsaKey(key, true);
}

std::optional<RsaKey> RsaKey::fromPublicComponents(QByteArrayView n, QByteArrayView e)
{
    const LibCrypto *ssl = LibCrypto::get();
    if (!ssl)
        return std::nullopt;
    const Bn bnN = bnFromBytes(*ssl, n);
    const Bn bnE = bnFromBytes(*ssl, e);
    if (!bnN || !bnE || !modulusSizeAccepted(*ssl, bnN.get()) || !publicExponentAccepted(*ssl, bnE.get(), bnN.get()))
        return std::nullopt;
    std::unique_ptr<OSSL_PARAM_BLD, ParamBldDeleter> builder(ssl->OSSL_PARAM_BLD_new());
    if (!builder || ssl->OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, bnN.get()) != 1
        || ssl->OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, bnE.get()) != 1) {
        return std::nullopt;
    }
    // The builder refers to the numbers pushed into it rather than copying them, so bnN and bnE
    // have to stay alive until this call has built the parameters.
    EVP_PKEY *key = keyFromParams(*ssl, builder.get(), EVP_PKEY_PUBLIC_KEY);
    if (!key)
        return std::nullopt;
    return RsaKey(key, false);
}

std::optional<RsaKey> RsaKey::fromPrivateComponents(QByteArrayView n, QByteArrayView d, QByteArrayView p,
                                                    QByteArrayView q)
{
    const LibCrypto *ssl = LibCrypto::get();
    if (!ssl)
        return std::nullopt;
    // Scratch numbers of the arithmetic hold parts of the private key, so they come from OpenSSL's
    // secure heap where the process has set one up.
    std::unique_ptr<BN_CTX, BnCtxDeleter> bnCtx(ssl->BN_CTX_secure_new());
    const Bn bnN = bnFromBytes(*ssl, n), bnD = bnFromBytes(*ssl, d), bnP = bnFromBytes(*ssl, p),
             bnQ = bnFromBytes(*ssl, q);
    Bn product = newBn(*ssl), pMinus1 = newBn(*ssl), qMinus1 = newBn(*ssl), gcd = newBn(*ssl), lcm = newBn(*ssl);
    Bn e = newBn(*ssl), dmp1 = newBn(*ssl), dmq1 = newBn(*ssl), iqmp = newBn(*ssl);
    if (!bnCtx || !bnN || !bnD || !bnP || !bnQ || !product || !pMinus1 || !qMinus1 || !gcd || !lcm || !e || !dmp1
        || !dmq1 || !iqmp) {
        return std::nullopt;
    }
    // Requires 0 < d < n and both factors above one. A factor of one would make p−1 or q−1 zero,
    // and the remainders below would divide by zero.
    if (!modulusSizeAccepted(*ssl, bnN.get()) || ssl->BN_is_zero(bnD.get()) || ssl->BN_cmp(bnD.get(), bnN.get()) >= 0
        || ssl->BN_cmp(bnP.get(), ssl->BN_value_one()) <= 0 || ssl->BN_cmp(bnQ.get(), ssl->BN_value_one()) <= 0) {
        return std::nullopt;
    }
    // In small numbers, leaving the size check aside: p = 5, q = 11, n = 55 and d = 27 give p−1 =
    // 4, q−1 = 10, gcd 2 and lcm 40 / 2 = 20. Then e = 3, as 27 · 3 = 81 leaves 1 modulo 20; d mod
    // 4 = 3, d mod 10 = 7, and q⁻¹ mod p = 1. The chain stops at the first failure: factors that
    // do not multiply to n, a d that shares a divisor with the lcm, or equal factors, which have
    // no inverse.
    BN_CTX *c = bnCtx.get();
    // e = d⁻¹ mod lcm(p−1, q−1); the JWK carries no usable e, and OpenSSL needs it (blinding)
    // as well as the CRT values to run a private operation.
    // A remainder alone is BN_div without a quotient.
    if (ssl->BN_mul(product.get(), bnP.get(), bnQ.get(), c) != 1 || ssl->BN_cmp(product.get(), bnN.get()) != 0
        || ssl->BN_sub(pMinus1.get(), bnP.get(), ssl->BN_value_one()) != 1
        || ssl->BN_sub(qMinus1.get(), bnQ.get(), ssl->BN_value_one()) != 1
        || ssl->BN_gcd(gcd.get(), pMinus1.get(), qMinus1.get(), c) != 1
        || ssl->BN_mul(lcm.get(), pMinus1.get(), qMinus1.get(), c) != 1
        || ssl->BN_div(lcm.get(), nullptr, lcm.get(), gcd.get(), c) != 1
        || !ssl->BN_mod_inverse(e.get(), bnD.get(), lcm.get(), c)
        || ssl->BN_div(nullptr, dmp1.get(), bnD.get(), pMinus1.get(), c) != 1
        || ssl->BN_div(nullptr, dmq1.get(), bnD.get(), qMinus1.get(), c) != 1
        || !ssl->BN_mod_inverse(iqmp.get(), bnQ.get(), bnP.get(), c)) {
        return std::nullopt;
    }
    std::unique_ptr<OSSL_PARAM_BLD, ParamBldDeleter> builder(ssl->OSSL_PARAM_BLD_new());
    if (!builder)
        return std::nullopt;
    // The pairing matters: exponent 1 belongs to factor 1 (p), exponent 2 to factor 2 (q), and the
    // coefficient is the inverse of q modulo p. Swapping the factors alone would break the CRT
    // calculation.
    const std::pair<const char *, const BIGNUM *> params[] = {
        {OSSL_PKEY_PARAM_RSA_N, bnN.get()},
        {OSSL_PKEY_PARAM_RSA_E, e.get()},
        {OSSL_PKEY_PARAM_RSA_D, bnD.get()},
        {OSSL_PKEY_PARAM_RSA_FACTOR1, bnP.get()},
        {OSSL_PKEY_PARAM_RSA_FACTOR2, bnQ.get()},
        {OSSL_PKEY_PARAM_RSA_EXPONENT1, dmp1.get()},
        {OSSL_PKEY_PARAM_RSA_EXPONENT2, dmq1.get()},
        {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, iqmp.get()},
    };
    for (const auto &[name, value] : params) {
        if (ssl->OSSL_PARAM_BLD_push_BN(builder.get(), name, value) != 1)
            return std::nullopt;
    }
    EVP_PKEY *key = keyFromParams(*ssl, builder.get(), EVP_PKEY_KEYPAIR);
    if (!key)
        return std::nullopt;
    return RsaKey(key, true);
}

// Zero for a null key, which oaepEncrypt and oaepDecrypt turn into a refusal.
int RsaKey::modulusBytes() const
{
    return m_key ? LibCrypto::get()->EVP_PKEY_get_size(m_key) : 0;
}

std::optional<RsaKey::Components> RsaKey::components() const
{
    if (!m_key)
        return std::nullopt;
    const LibCrypto &ssl = *LibCrypto::get();
    Components result;
    const auto read = [this, &ssl](const char *name, QByteArray &out) {
        // Starting from null makes OpenSSL allocate the number; the caller then owns it, and Bn
        // wipes it when freeing.
        BIGNUM *value = nullptr;
        if (ssl.EVP_PKEY_get_bn_param(m_key, name, &value) != 1)
            return false;
        const Bn owned(value);
        out = bytesFromBn(ssl, owned.get());
        return true;
    };
    if (!read(OSSL_PKEY_PARAM_RSA_N, result.n) || !read(OSSL_PKEY_PARAM_RSA_E, result.e))
        return std::nullopt;
    if (m_hasPrivate
        && (!read(OSSL_PKEY_PARAM_RSA_D, result.d) || !read(OSSL_PKEY_PARAM_RSA_FACTOR1, result.p)
            || !read(OSSL_PKEY_PARAM_RSA_FACTOR2, result.q))) {
        return std::nullopt;
    }
    return result;
}

std::optional<QByteArray> RsaKey::oaepEncrypt(QByteArrayView plaintext) const
{
    // A 2048-bit key has 256-byte blocks and takes 256 − 42 = 214 bytes in each. 300 bytes are
    // split into 214 and 86 and become 512 bytes of ciphertext.
    const int blockInput = modulusBytes() - kOaepOverhead;
    if (!m_key || blockInput <= 0)
        return std::nullopt;
    const LibCrypto &ssl = *LibCrypto::get();
    const PkeyCtx ctx = oaepContext(ssl, m_key, true);
    if (!ctx)
        return std::nullopt;
    QByteArray output;
    qsizetype offset = 0;
    // The body runs before the test so that an empty plaintext still yields one encrypted block;
    // 214 bytes under a 2048-bit key also give exactly one.
    do {
        const QByteArrayView block = plaintext.sliced(offset, qMin<qsizetype>(blockInput, plaintext.size() - offset));
        size_t length = size_t(modulusBytes());
        QByteArray encrypted(qsizetype(length), Qt::Uninitialized);
        if (ssl.EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(encrypted.data()), &length,
                             reinterpret_cast<const unsigned char *>(block.data()), size_t(block.size())) != 1) {
            return std::nullopt;
        }
        output.append(encrypted.constData(), qsizetype(length));
        offset += blockInput;
    } while (offset < plaintext.size());
    return output;
}

// Opens blocks from the front only until at least the wanted number of bytes is there. The result
// is not cut to that length: with wanted = 32 and a first block holding 214 bytes, all 214 are
// returned and the second block is not opened. It can also be shorter when the ciphertext runs
// out, so the caller has to check the size.
std::optional<QByteArray> RsaKey::oaepDecrypt(QByteArrayView ciphertext, int wanted) const
{
    const int blockSize = modulusBytes();
    if (!m_key || !m_hasPrivate || blockSize <= 0 || ciphertext.isEmpty() || ciphertext.size() % blockSize != 0)
        return std::nullopt;
    const LibCrypto &ssl = *LibCrypto::get();
    const PkeyCtx ctx = oaepContext(ssl, m_key, false);
    if (!ctx)
        return std::nullopt;
    QByteArray output;
    for (qsizetype offset = 0; offset < ciphertext.size() && output.size() < wanted; offset += blockSize) {
        // Goes in as the buffer's capacity and comes back as the plaintext length, which is
        // smaller than the block because of the padding.
        size_t length = size_t(blockSize);
        QByteArray decrypted(blockSize, Qt::Uninitialized);
        if (ssl.EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char *>(decrypted.data()), &length,
                             reinterpret_cast<const unsigned char *>(ciphertext.data()) + offset,
                             size_t(blockSize)) != 1) {
            return std::nullopt;
        }
        output.append(decrypted.constData(), qsizetype(length));
    }
    return output;
}

} // namespace lanmere::crypto
