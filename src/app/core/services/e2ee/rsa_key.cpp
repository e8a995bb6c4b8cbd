#include "rsa_key.h"

#include <memory>
#include <utility>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

namespace lanmere::crypto {

namespace {

struct BnDeleter { void operator()(BIGNUM *bn) const { BN_clear_free(bn); } };
struct BnCtxDeleter { void operator()(BN_CTX *ctx) const { BN_CTX_free(ctx); } };
struct PkeyCtxDeleter { void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); } };
struct ParamBldDeleter { void operator()(OSSL_PARAM_BLD *bld) const { OSSL_PARAM_BLD_free(bld); } };
struct ParamDeleter { void operator()(OSSL_PARAM *params) const { OSSL_PARAM_free(params); } };

using Bn = std::unique_ptr<BIGNUM, BnDeleter>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter>;

constexpr int kOaepOverhead = 42; // 2 · SHA-1 length + 2

Bn newBn()
{
    return Bn(BN_new());
}

Bn bnFromBytes(QByteArrayView bytes)
{
    return Bn(BN_bin2bn(reinterpret_cast<const unsigned char *>(bytes.data()), int(bytes.size()), nullptr));
}

QByteArray bytesFromBn(const BIGNUM *bn)
{
    QByteArray bytes(BN_num_bytes(bn), Qt::Uninitialized);
    BN_bn2bin(bn, reinterpret_cast<unsigned char *>(bytes.data()));
    return bytes;
}

bool modulusSizeAccepted(const BIGNUM *n)
{
    const int bits = BN_num_bits(n);
    return bits >= RsaKey::kMinBits && bits <= RsaKey::kMaxBits;
}

bool publicExponentAccepted(const BIGNUM *e, const BIGNUM *n)
{
    return BN_is_odd(e) && !BN_is_one(e) && BN_num_bits(e) < BN_num_bits(n);
}

EVP_PKEY *keyFromParams(OSSL_PARAM_BLD *builder, int selection)
{
    std::unique_ptr<OSSL_PARAM, ParamDeleter> params(OSSL_PARAM_BLD_to_param(builder));
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY *key = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1
        || EVP_PKEY_fromdata(ctx.get(), &key, selection, params.get()) != 1) {
        return nullptr;
    }
    return key;
}

PkeyCtx oaepContext(EVP_PKEY *key, bool encrypt)
{
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!ctx)
        return nullptr;
    const int init = encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get());
    if (init != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) != 1
        || EVP_PKEY_CTX_set_rsa_oaep_md_name(ctx.get(), "SHA1", nullptr) != 1
        || EVP_PKEY_CTX_set_rsa_mgf1_md_name(ctx.get(), "SHA1", nullptr) != 1) {
        return nullptr;
    }
    return ctx;
}

} // namespace

RsaKey::~RsaKey()
{
    EVP_PKEY_free(m_key);
}

RsaKey::RsaKey(RsaKey &&other) noexcept
    : m_key(std::exchange(other.m_key, nullptr)), m_hasPrivate(std::exchange(other.m_hasPrivate, false))
{
}

RsaKey &RsaKey::operator=(RsaKey &&other) noexcept
{
    if (this != &other) {
        EVP_PKEY_free(m_key);
        m_key = std::exchange(other.m_key, nullptr);
        m_hasPrivate = std::exchange(other.m_hasPrivate, false);
    }
    return *this;
}

std::optional<RsaKey> RsaKey::generate()
{
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY *key = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1
        || EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), kGeneratedBits) != 1
        || EVP_PKEY_generate(ctx.get(), &key) != 1) {
        return std::nullopt;
    }
    return RsaKey(key, true);
}

std::optional<RsaKey> RsaKey::fromPublicComponents(QByteArrayView n, QByteArrayView e)
{
    const Bn bnN = bnFromBytes(n);
    const Bn bnE = bnFromBytes(e);
    if (!bnN || !bnE || !modulusSizeAccepted(bnN.get()) || !publicExponentAccepted(bnE.get(), bnN.get()))
        return std::nullopt;
    std::unique_ptr<OSSL_PARAM_BLD, ParamBldDeleter> builder(OSSL_PARAM_BLD_new());
    if (!builder || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, bnN.get()) != 1
        || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, bnE.get()) != 1) {
        return std::nullopt;
    }
    EVP_PKEY *key = keyFromParams(builder.get(), EVP_PKEY_PUBLIC_KEY);
    if (!key)
        return std::nullopt;
    return RsaKey(key, false);
}

std::optional<RsaKey> RsaKey::fromPrivateComponents(QByteArrayView n, QByteArrayView d, QByteArrayView p,
                                                    QByteArrayView q)
{
    std::unique_ptr<BN_CTX, BnCtxDeleter> bnCtx(BN_CTX_secure_new());
    const Bn bnN = bnFromBytes(n), bnD = bnFromBytes(d), bnP = bnFromBytes(p), bnQ = bnFromBytes(q);
    Bn product = newBn(), pMinus1 = newBn(), qMinus1 = newBn(), gcd = newBn(), lcm = newBn();
    Bn e = newBn(), dmp1 = newBn(), dmq1 = newBn(), iqmp = newBn();
    if (!bnCtx || !bnN || !bnD || !bnP || !bnQ || !product || !pMinus1 || !qMinus1 || !gcd || !lcm || !e || !dmp1
        || !dmq1 || !iqmp) {
        return std::nullopt;
    }
    if (!modulusSizeAccepted(bnN.get()) || BN_is_zero(bnD.get()) || BN_cmp(bnD.get(), bnN.get()) >= 0
        || BN_cmp(bnP.get(), BN_value_one()) <= 0 || BN_cmp(bnQ.get(), BN_value_one()) <= 0) {
        return std::nullopt;
    }
    BN_CTX *c = bnCtx.get();
    // e = d⁻¹ mod lcm(p−1, q−1); the JWK carries no usable e, and OpenSSL needs it (blinding)
    // as well as the CRT values to run a private operation.
    if (BN_mul(product.get(), bnP.get(), bnQ.get(), c) != 1 || BN_cmp(product.get(), bnN.get()) != 0
        || BN_sub(pMinus1.get(), bnP.get(), BN_value_one()) != 1
        || BN_sub(qMinus1.get(), bnQ.get(), BN_value_one()) != 1
        || BN_gcd(gcd.get(), pMinus1.get(), qMinus1.get(), c) != 1
        || BN_mul(lcm.get(), pMinus1.get(), qMinus1.get(), c) != 1
        || BN_div(lcm.get(), nullptr, lcm.get(), gcd.get(), c) != 1
        || !BN_mod_inverse(e.get(), bnD.get(), lcm.get(), c)
        || BN_mod(dmp1.get(), bnD.get(), pMinus1.get(), c) != 1
        || BN_mod(dmq1.get(), bnD.get(), qMinus1.get(), c) != 1
        || !BN_mod_inverse(iqmp.get(), bnQ.get(), bnP.get(), c)) {
        return std::nullopt;
    }
    std::unique_ptr<OSSL_PARAM_BLD, ParamBldDeleter> builder(OSSL_PARAM_BLD_new());
    if (!builder)
        return std::nullopt;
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
        if (OSSL_PARAM_BLD_push_BN(builder.get(), name, value) != 1)
            return std::nullopt;
    }
    EVP_PKEY *key = keyFromParams(builder.get(), EVP_PKEY_KEYPAIR);
    if (!key)
        return std::nullopt;
    return RsaKey(key, true);
}

int RsaKey::modulusBytes() const
{
    return m_key ? EVP_PKEY_get_size(m_key) : 0;
}

std::optional<RsaKey::Components> RsaKey::components() const
{
    if (!m_key)
        return std::nullopt;
    Components result;
    const auto read = [this](const char *name, QByteArray &out) {
        BIGNUM *value = nullptr;
        if (EVP_PKEY_get_bn_param(m_key, name, &value) != 1)
            return false;
        const Bn owned(value);
        out = bytesFromBn(owned.get());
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
    const int blockInput = modulusBytes() - kOaepOverhead;
    if (!m_key || blockInput <= 0)
        return std::nullopt;
    const PkeyCtx ctx = oaepContext(m_key, true);
    if (!ctx)
        return std::nullopt;
    QByteArray output;
    qsizetype offset = 0;
    do {
        const QByteArrayView block = plaintext.sliced(offset, qMin<qsizetype>(blockInput, plaintext.size() - offset));
        size_t length = size_t(modulusBytes());
        QByteArray encrypted(qsizetype(length), Qt::Uninitialized);
        if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(encrypted.data()), &length,
                             reinterpret_cast<const unsigned char *>(block.data()), size_t(block.size())) != 1) {
            return std::nullopt;
        }
        output.append(encrypted.constData(), qsizetype(length));
        offset += blockInput;
    } while (offset < plaintext.size());
    return output;
}

std::optional<QByteArray> RsaKey::oaepDecrypt(QByteArrayView ciphertext, int wanted) const
{
    const int blockSize = modulusBytes();
    if (!m_key || !m_hasPrivate || blockSize <= 0 || ciphertext.isEmpty() || ciphertext.size() % blockSize != 0)
        return std::nullopt;
    const PkeyCtx ctx = oaepContext(m_key, false);
    if (!ctx)
        return std::nullopt;
    QByteArray output;
    for (qsizetype offset = 0; offset < ciphertext.size() && output.size() < wanted; offset += blockSize) {
        size_t length = size_t(blockSize);
        QByteArray decrypted(blockSize, Qt::Uninitialized);
        if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char *>(decrypted.data()), &length,
                             reinterpret_cast<const unsigned char *>(ciphertext.data()) + offset,
                             size_t(blockSize)) != 1) {
            return std::nullopt;
        }
        output.append(decrypted.constData(), qsizetype(length));
    }
    return output;
}

} // namespace lanmere::crypto
