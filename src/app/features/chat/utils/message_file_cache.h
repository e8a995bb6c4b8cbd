#pragma once

#include <QString>

#include <cstdint>

namespace lanmere {

struct MessageItem;

// Where the conversation's file actions keep a message's file: the media cache folder
// (application data + "/media_cache") holds one folder per message, named by a hash of the
// chat and message ids, so two messages with one file name never share a file.
namespace message_file_cache {

// A reference that is already an http(s) URL unchanged, anything else made absolute by
// ApiConfig::getMediaUrl; empty stays empty.
QString fullMediaUrl(const QString &mediaReference);
// The file an own message still sending (or failed) was made from, which is what it plays,
// opens and saves until the server has it; empty for every other message.
QString localFileOf(const MessageItem &message);
// The media cache folder, created with its parents when missing.
QString mediaCacheDir();
// The last path segment of a media reference read as a URI, percent-decoded; empty when it
// has none (a reference ending in "/").
QString lastSegment(const QString &mediaReference);
// The message's file name for opening (its file name, else the reference's last segment) or
// for revealing (always the reference's last segment), reduced to a safe base name.
QString openName(const MessageItem &message);
QString revealName(const MessageItem &message);
// The path of that name in the message's own folder.
QString filePath(const QString &cacheDir, const MessageItem &message, const QString &name);
// The name the save dialog proposes, by the message's kind; `nowMs` is the time now.
QString proposedSaveName(const MessageItem &message, std::int64_t nowMs);

} // namespace message_file_cache

} // namespace lanmere
