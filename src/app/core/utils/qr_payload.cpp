/*
 * Builds and reads the texts behind QR codes. Parsing takes the type from the URL's host and the
 * value from its path, and returns nothing at the first part that does not fit.
 */
#include "core/utils/qr_payload.h"

#include <QUrl>

namespace lanmere {

namespace {

const QString kScheme = QStringLiteral("quorvel");

// Compares exactly, so the caller lower-cases the word first.
std::optional<QuorvelQrType> typeOf(const QString &word)
{
    if (word == QLatin1String("user"))
        return QuorvelQrType::user;
    if (word == QLatin1String("group"))
        return QuorvelQrType::group;
    if (word == QLatin1String("login"))
        return QuorvelQrType::login;
    return std::nullopt;
}

} // namespace

QString buildUserQrPayload(const QString &uuid)
{
    return QStringLiteral("quorvel://user/") + uuid;
}

QString buildGroupQrPayload(const QString &inviteCode)
{
    return QStringLiteral("quorvel://group/") + inviteCode;
}

std::optional<QuorvelQrPayload> parseQuorvelQrPayload(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != kScheme)
        return std::nullopt;
    const std::optional<QuorvelQrType> type = typeOf(url.host().toLower());
    if (!type)
        return std::nullopt;
    // The encoded path, split first: decoding before the split would cut a value at "%2F".
    const QStringList segments = url.path(QUrl::FullyEncoded).split(u'/');
    // "/abc/x" splits into "", "abc" and "x": the value is the second part and later ones are
    // ignored. An empty path gives one part and is refused.
    if (segments.size() < 2 || !segments.first().isEmpty())
        return std::nullopt;
    const QString value = QUrl::fromPercentEncoding(segments.at(1).toUtf8()).trimmed();
    // A value such as "%20" turns out blank only after decoding, so emptiness is tested last.
    if (value.isEmpty())
        return std::nullopt;
    return QuorvelQrPayload{*type, value};
}

} // namespace lanmere
