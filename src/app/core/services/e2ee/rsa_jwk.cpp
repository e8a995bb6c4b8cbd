/*
 * Converts device keys between RsaKey and JSON Web Key text. Writing takes the big-endian numbers
 * from RsaKey::components() and encodes them; reading decodes the members into byte arrays and
 * leaves it to the RsaKey factories to judge whether the numbers form a key.
 */
#include "rsa_jwk.h"

#include <array>

#include <boost/json.hpp>

#include "core/services/e2ee/base64_url.h"
#include "core/utils/json/json_fields.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere::crypto {

namespace {

// The object keeps insertion order, so kty comes first and the rest follow the caller's list;
// reordering a list changes the text and any hash of it.
QString writeJwk(std::initializer_list<std::pair<const char *, QByteArrayView>> numbers)
{
    boost::json::object jwk;
    jwk["kty"] = "RSA";
    for (const auto &[name, value] : numbers)
        jwk[name] = toBase64Url(value).toStdString();
    return json::writeString(jwk);
}

// Results come back in the order of names, which the callers rely on when they index them. One
// undecodable member fails the whole read.
template <std::size_t N>
std::optional<std::array<QByteArray, N>> readNumbers(const QString &text, const std::array<const char *, N> &names)
{
    const auto document = json::parseText(text);
    if (!document || !document->is_object())
        return std::nullopt;
    const json::JsonFields fields(document->as_object());
    std::array<QByteArray, N> numbers;
    for (std::size_t i = 0; i < N; ++i) {
        auto decoded = fromBase64Url(QString::fromStdString(fields.textForm(names[i])));
        if (!decoded)
            return std::nullopt;
        numbers[i] = std::move(*decoded);
    }
    return numbers;
}

} // namespace

QString rsaPublicJwk(const RsaKey &key)
{
    const auto parts = key.components();
    if (!parts)
        return {};
    return writeJwk({{"n", parts->n}, {"e", parts->e}});
}

QString rsaPrivateJwk(const RsaKey &key)
{
    const auto parts = key.components();
    // components() also succeeds for a public key, leaving d, p and q empty, hence the separate
    // test.
    if (!parts || !key.hasPrivateKey())
        return {};
    return writeJwk({{"n", parts->n}, {"e", parts->e}, {"d", parts->d}, {"p", parts->p}, {"q", parts->q}});
}

std::optional<RsaKey> rsaPublicKeyFromJwk(const QString &text)
{
    const auto numbers = readNumbers(text, std::array{"n", "e"});
    if (!numbers)
        return std::nullopt;
    return RsaKey::fromPublicComponents((*numbers)[0], (*numbers)[1]);
}

std::optional<RsaKey> rsaPrivateKeyFromJwk(const QString &text)
{
    // The member e is not read, since fromPrivateComponents derives it from d, p and q.
    const auto numbers = readNumbers(text, std::array{"n", "d", "p", "q"});
    if (!numbers)
        return std::nullopt;
    return RsaKey::fromPrivateComponents((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]);
}

} // namespace lanmere::crypto
