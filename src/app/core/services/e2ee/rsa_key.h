#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

struct evp_pkey_st;

namespace lanmere::crypto {

// An RSA key (public, or a full key pair) with the RSA-OAEP operations of end-to-end
// encryption: SHA-1 for the hash and for MGF1, an empty label. Numbers cross this interface
// as unsigned big-endian magnitudes without leading zero bytes.
class RsaKey
{
public:
    static constexpr int kGeneratedBits = 2048;
    // Keys outside this range are refused: smaller ones would make a wrapped message key
    // breakable, larger ones only serve to make every operation slow.
    static constexpr int kMinBits = 2048;
    static constexpr int kMaxBits = 4096;

    struct Components
    {
        QByteArray n;
        QByteArray e;
        QByteArray d; // empty for a public key
        QByteArray p;
        QByteArray q;
    };

    RsaKey() = default;
    ~RsaKey();
    RsaKey(RsaKey &&other) noexcept;
    RsaKey &operator=(RsaKey &&other) noexcept;
    RsaKey(const RsaKey &) = delete;
    RsaKey &operator=(const RsaKey &) = delete;

    // No key comes from any factory without the OpenSSL library.
    // A fresh 2048-bit pair with public exponent 65537 from OpenSSL's seeded generator.
    static std::optional<RsaKey> generate();
    static std::optional<RsaKey> fromPublicComponents(QByteArrayView n, QByteArrayView e);
    // The public exponent and the CRT values are derived; n must equal p·q.
    static std::optional<RsaKey> fromPrivateComponents(QByteArrayView n, QByteArrayView d, QByteArrayView p,
                                                       QByteArrayView q);

    bool isNull() const { return m_key == nullptr; }
    bool hasPrivateKey() const { return m_hasPrivate; }
    int modulusBytes() const;
    // n and e, plus d, p and q for a key pair.
    std::optional<Components> components() const;

    // The input is cut into blocks of (modulus bytes − 42), each encrypted on its own, and
    // the outputs are joined.
    std::optional<QByteArray> oaepEncrypt(QByteArrayView plaintext) const;
    // The input is cut into blocks of the modulus length and decrypted in order until at
    // least `wanted` bytes are gathered; later blocks could not change those bytes.
    std::optional<QByteArray> oaepDecrypt(QByteArrayView ciphertext, int wanted) const;

private:
    RsaKey(evp_pkey_st *key, bool hasPrivate) : m_key(key), m_hasPrivate(hasPrivate) {}

    evp_pkey_st *m_key = nullptr;
    bool m_hasPrivate = false;
};

} // namespace lanmere::crypto
