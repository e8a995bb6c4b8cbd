#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lanmere {

// The server-node list of discovery: reading the encrypted file and comparing nodes.
namespace server_nodes {

// The downloaded file: Base64 (white space around it ignored) of AES-256-CBC with PKCS#7
// padding over UTF-8 JSON {"nodes": ["https://…", …]}. The entries that are text starting
// with "http", in order; nothing for a file that cannot be read so, or lists no such node.
std::optional<QStringList> decrypt(const QByteArray &text, const QByteArray &key, const QByteArray &iv);

// The key by which nodes are compared: lower-case scheme and host, and the port when it is
// not the scheme's default; path, query and fragment do not count. Text that is no URL with
// a host is its own key, in lower case. Nothing for absent or blank text.
std::optional<QString> normalizeNode(const std::optional<QString> &text);

// Trimmed entries that start with "http" (case-sensitive), each key once (the first entry
// wins, as written), without one trailing "/".
QStringList normalizeNodes(const QStringList &nodes);

// Whether a node may carry the session: https, or plain http on a loopback host or when the
// default server itself is plain http (local development).
bool isAcceptableNode(const QString &node, const QString &defaultServer);

} // namespace server_nodes

} // namespace lanmere
