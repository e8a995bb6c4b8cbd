#pragma once

#include <QString>

#include <optional>

namespace lanmere {

// What a QR code of the client refers to: "quorvel://<type>/<value>".
enum class QuorvelQrType { user, group, login };

struct QuorvelQrPayload
{
    QuorvelQrType type = QuorvelQrType::user;
    QString value; // never empty, never with whitespace at either end, when parsed

    friend bool operator==(const QuorvelQrPayload &, const QuorvelQrPayload &) = default;
};

// "quorvel://user/" + uuid, the argument as it is (no trimming, no escaping).
QString buildUserQrPayload(const QString &uuid);
// "quorvel://group/" + inviteCode, likewise.
QString buildGroupQrPayload(const QString &inviteCode);

// The payload of a scanned text, or nothing for anything else (never an error). The scheme and
// the type word are compared without regard to case; the value is the first path segment,
// split before it is percent-decoded so an encoded "%2F" stays inside the value, then trimmed.
std::optional<QuorvelQrPayload> parseQuorvelQrPayload(const QString &text);

} // namespace lanmere
