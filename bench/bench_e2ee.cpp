// Sealing one text message for ten devices and opening it on one of them: the client's path
// (JWK texts, payload encoding, the cipher) against the raw OpenSSL calls doing the same
// cryptographic work on keys given as numbers. Prints both and the ratio.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include "core/services/e2ee/e2ee_message_cipher.h"
#include "core/services/e2ee/e2ee_models.h"
#include "core/services/e2ee/rsa_jwk.h"
#include "core/services/e2ee/rsa_key.h"

using namespace lanmere;

namespace {

// Each device gets its own envelope, so one seal costs this many RSA encryptions, while an open
// costs one RSA decryption.
constexpr int kDevices = 10;
constexpr int kRounds = 15;
constexpr int kIterations = 40;

// One test recipient with the same key held in two forms: the JWK texts feed the client's path and
// the bare numbers feed the raw baseline.
struct Device
{
    QString userId;
    QString publicJwk;
    QString privateJwk;
    crypto::RsaKey::Components numbers;
};

// Ends the process, so no timing is printed for work that did not really succeed.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_e2ee: %s failed\n", what);
    std::exit(1);
}

const unsigned char *bytes(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

// --- The raw baseline: the same operations straight on OpenSSL. --------------------------

BIGNUM *bn(const QByteArray &value)
{
    return BN_bin2bn(bytes(value), int(value.size()), nullptr);
}

// Builds a new OpenSSL key on every call, and the caller must free it with EVP_PKEY_free. The
// public form takes n and e as given. The private form recomputes e and the CRT values, so that
// arithmetic counts in the baseline's time.
EVP_PKEY *rawKey(const crypto::RsaKey::Components &c, bool withPrivate)
{
    BN_CTX *ctx = BN_CTX_new();
    BIGNUM *n = bn(c.n), *e = bn(c.e), *d = nullptr, *p = nullptr, *q = nullptr;
    BIGNUM *dmp1 = BN_new(), *dmq1 = BN_new(), *iqmp = BN_new(), *p1 = BN_new(), *q1 = BN_new();
    OSSL_PARAM_BLD *builder = OSSL_PARAM_BLD_new();
    OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_N, n);
    if (withPrivate) {
        // As a stored JWK gives it: n, d, p and q, with e and the CRT values derived.
        d = bn(c.d), p = bn(c.p), q = bn(c.q);
        BIGNUM *gcd = BN_new(), *lcm = BN_new();
        BN_sub(p1, p, BN_value_one());
        BN_sub(q1, q, BN_value_one());
        // With p = 11, q = 23 and d = 37, p1 and q1 are 10 and 22, their gcd is 2 and lcm becomes
        // 220 / 2 = 110. Then e = 3, since 37 * 3 = 111 leaves 1 modulo 110, dmp1 = 7, dmq1 = 15
        // and iqmp = 1.
        BN_gcd(gcd, p1, q1, ctx);
        BN_mul(lcm, p1, q1, ctx);
        BN_div(lcm, nullptr, lcm, gcd, ctx);
        // Replaces the e loaded from the components with the derived one.
        BN_mod_inverse(e, d, lcm, ctx);
        BN_mod(dmp1, d, p1, ctx);
        BN_mod(dmq1, d, q1, ctx);
        BN_mod_inverse(iqmp, q, p, ctx);
        BN_free(gcd);
        BN_free(lcm);
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_E, e);
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_D, d);
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_FACTOR1, p);
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_FACTOR2, q);
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_EXPONENT1, dmp1);
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_EXPONENT2, dmq1);
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_COEFFICIENT1, iqmp);
    } else {
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_E, e);
    }
    // The builder keeps only pointers to the pushed numbers until this call copies them out, so
    // none of them may be freed earlier.
    OSSL_PARAM *params = OSSL_PARAM_BLD_to_param(builder);
    EVP_PKEY_CTX *pctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    EVP_PKEY *key = nullptr;
    EVP_PKEY_fromdata_init(pctx);
    EVP_PKEY_fromdata(pctx, &key, withPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params);
    EVP_PKEY_CTX_free(pctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(builder);
    // For a public key d, p and q are still null, which BN_clear_free accepts. The clearing
    // variant wipes the private values before releasing them.
    for (BIGNUM *value : {n, e, d, p, q, dmp1, dmq1, iqmp, p1, q1})
        BN_clear_free(value);
    BN_CTX_free(ctx);
    // key stays null when the import fails, so this is checked after the temporaries are released.
    if (!key)
        fail("raw key import");
    return key;
}

// Encryption and decryption must agree on the padding and both digests. OAEP with SHA-1 takes 42
// bytes of the modulus size, so a 256-byte modulus leaves room for 214, enough for the 64 bytes
// wrapped here.
EVP_PKEY_CTX *rawOaep(EVP_PKEY *key, bool encrypt)
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr);
    encrypt ? EVP_PKEY_encrypt_init(ctx) : EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING);
    EVP_PKEY_CTX_set_rsa_oaep_md_name(ctx, "SHA1", nullptr);
    EVP_PKEY_CTX_set_rsa_mgf1_md_name(ctx, "SHA1", nullptr);
    return ctx;
}

// CBC with OpenSSL's default padding, which adds 1 to 16 bytes. A 20-byte input gets a 36-byte
// buffer; the update writes 16 bytes, the final call 16 more, and the result is cut to 32.
// Decrypting those 32 bytes yields 16 and then 4.
QByteArray rawAes(bool encrypt, const unsigned char *key, const unsigned char *iv, const QByteArray &input)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex2(ctx, EVP_aes_256_cbc(), key, iv, encrypt ? 1 : 0, nullptr);
    QByteArray out(input.size() + 16, Qt::Uninitialized);
    int n = 0, m = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &n, bytes(input), int(input.size()));
    // When decrypting, this step checks the padding, so a wrong key or damaged last block usually
    // fails here.
    if (EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + n, &m) != 1)
        fail("raw AES");
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(n + m);
    return out;
}

QByteArray rawHmac(const unsigned char *key, const QByteArray &data)
{
    unsigned char mac[32];
    size_t length = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key, 32, bytes(data), size_t(data.size()), mac,
                   sizeof mac, &length))
        fail("raw HMAC");
    return QByteArray(reinterpret_cast<const char *>(mac), int(length));
}

// wrapped follows the order of the device list: entry i opens only with the private key of device
// i.
struct RawSealed
{
    QByteArray iv, ciphertext, mac;
    std::vector<QByteArray> wrapped;
};

RawSealed rawSeal(const QByteArray &plaintext, const std::vector<Device> &devices)
{
    // Bytes 0 to 31 are the AES key and bytes 32 to 63 the HMAC key. All 64 are wrapped together
    // for each device, so the text itself is encrypted just once.
    unsigned char material[64];
    RawSealed sealed;
    sealed.iv = QByteArray(16, Qt::Uninitialized);
    RAND_bytes(material, 64);
    RAND_bytes(reinterpret_cast<unsigned char *>(sealed.iv.data()), 16);
    sealed.ciphertext = rawAes(true, material, bytes(sealed.iv), plaintext);
    // The MAC covers the IV as well as the ciphertext, so a change to either is detected on
    // opening.
    sealed.mac = rawHmac(material + 32, sealed.iv + sealed.ciphertext);
    for (const auto &device : devices) {
        EVP_PKEY *key = rawKey(device.numbers, false);
        EVP_PKEY_CTX *ctx = rawOaep(key, true);
        // Passed in as the buffer's capacity and set to the number of bytes written.
        size_t length = 256;
        QByteArray wrapped(256, Qt::Uninitialized);
        if (EVP_PKEY_encrypt(ctx, reinterpret_cast<unsigned char *>(wrapped.data()), &length, material, 64) != 1)
            fail("raw OAEP encryption");
        sealed.wrapped.push_back(wrapped);
        EVP_PKEY_CTX_free(ctx);
        EVP_PKEY_free(key);
    }
    return sealed;
}

QByteArray rawOpen(const RawSealed &sealed, const Device &device, int index)
{
    EVP_PKEY *key = rawKey(device.numbers, true);
    EVP_PKEY_CTX *ctx = rawOaep(key, false);
    unsigned char material[256];
    size_t length = sizeof material;
    const QByteArray &wrapped = sealed.wrapped[std::size_t(index)];
    // Fewer than 64 bytes could not hold both keys, and the code below reads all of them.
    if (EVP_PKEY_decrypt(ctx, material, &length, bytes(wrapped), size_t(wrapped.size())) != 1 || length < 64)
        fail("raw OAEP decryption");
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    // Checked before decrypting, so altered data never reaches the cipher.
    if (rawHmac(material + 32, sealed.iv + sealed.ciphertext) != sealed.mac)
        fail("raw MAC");
    return rawAes(false, material, bytes(sealed.iv), sealed.ciphertext);
}

// --- Timing. ------------------------------------------------------------------------------

// Microseconds per iteration of one round.
double roundMicros(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kIterations; ++i)
        work();
    // The clock is read once around the whole batch, which keeps its own cost out of the
    // per-iteration figure.
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kIterations;
}

} // namespace

int main()
{
    std::vector<Device> devices;
    QList<ChatDeviceKey> bundle;
    for (int i = 0; i < kDevices; ++i) {
        auto key = crypto::RsaKey::generate();
        if (!key)
            fail("key generation");
        Device device{QStringLiteral("user-%1").arg(i), crypto::rsaPublicJwk(*key), crypto::rsaPrivateJwk(*key),
                      *key->components()};
        bundle.append({device.userId, QStringLiteral("device-%1").arg(i), QString(), device.publicJwk});
        // Moved only after the bundle has copied the user id and public JWK, because the move
        // empties them.
        devices.push_back(std::move(device));
    }
    const int opener = kDevices - 1;
    const boost::json::object content{{"text", "晚上七点在老地方见，记得带上文件。See you at seven."}};
    const QByteArray document = E2EEDecryptResult::plaintextDocument(content, std::nullopt, {});

    const auto ours = [&] {
        const auto payload = E2EEMessageCipher::seal(document, bundle);
        // A skipped device would mean less RSA work and make this path look faster than it is.
        if (!payload || payload->envelopes.size() != kDevices)
            fail("sealing");
        // Parsed anew in each iteration, matching the key import that the raw path repeats in
        // rawOpen.
        const auto key = crypto::rsaPrivateKeyFromJwk(devices[opener].privateJwk);
        if (!key || !E2EEMessageCipher::open(*payload, devices[opener].userId, {&*key}))
            fail("opening");
    };
    const auto raw = [&] {
        const RawSealed sealed = rawSeal(document, devices);
        if (rawOpen(sealed, devices[opener], opener) != document)
            fail("raw round trip");
    };

    // Rounds alternate so that both see the same machine state; the best round of each counts.
    ours();
    raw();
    double oursMicros = 1e300;
    double rawMicros = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        // The minimum drops rounds slowed by other activity on the machine.
        oursMicros = std::min(oursMicros, roundMicros(ours));
        rawMicros = std::min(rawMicros, roundMicros(raw));
    }
    std::printf("seal for %d devices + open once (best of %d x %d)\n", kDevices, kRounds, kIterations);
    std::printf("  ours: %9.1f us\n", oursMicros);
    std::printf("  raw:  %9.1f us\n", rawMicros);
    std::printf("  ratio ours/raw: %.3f (target <= 1.2)\n", oursMicros / rawMicros);
    return 0;
}
