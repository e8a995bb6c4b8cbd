/*
 * Reads shared media entries, their pages and their counts from JSON. An entry keeps its content
 * as a JSON object, and the getters search it anew on each call through a Lookup of their own. The
 * URL and file name getters try the nested part first and then the content itself. Every getter
 * ends in Lookup::result(), or in another getter that does, so a wrong kind met on the way blanks
 * the answer without affecting other getters.
 */
#include "chat_media.h"

#include "core/services/api/api_config.h"
#include "core/services/api/record_fields.h"

namespace lanmere {

using records::qText;

namespace {

// The values one getter reads; the first of the wrong kind fails the getter.
class Lookup
{
public:
    explicit Lookup(const boost::json::object &content) : m_content(content) {}

    // Runs one read with a fresh field reader and folds its outcome into m_failed, which never
    // returns to false. The value is handed back even after a failure, so a getter must pass its
    // answer through result().
    template <typename Read>
    auto read(const boost::json::object &object, Read read)
    {
        json::JsonFields fields(object);
        auto value = read(fields);
        m_failed = m_failed || !fields.ok();
        return value;
    }

    // The part under `key` ("media", "voice", "file"); nullptr when the content has none.
    const boost::json::object *part(std::string_view key)
    {
        return read(m_content, [&](json::JsonFields &f) { return f.object(key); });
    }

    // The first of `keys` present in the part (or in the content itself for nullptr).
    std::optional<std::string> text(const boost::json::object *in, std::initializer_list<std::string_view> keys)
    {
        // Presence decides, not length: an empty text that was read ends the search. A wrong kind
        // under the first key does not stop the loop, but a match under the second is then
        // discarded by result().
        for (const std::string_view key : keys) {
            if (auto found = read(in ? *in : m_content, [&](json::JsonFields &f) { return f.optionalText(key); }))
                return found;
        }
        return std::nullopt;
    }
    // Unlike the text getters, callers make one call with one object, so a part that lacks the key
    // does not fall back to the content.
    std::optional<std::int64_t> integer(const boost::json::object *in, std::string_view key)
    {
        return read(in ? *in : m_content, [&](json::JsonFields &f) { return f.optionalInteger(key); });
    }

    bool failed() const { return m_failed; }
    template <typename T>
    std::optional<T> result(std::optional<T> value) const
    {
        return m_failed ? std::nullopt : value;
    }

private:
    // A reference, not a copy: a Lookup must not outlive the content it searches. The getters keep
    // it on the stack over their own item's content.
    const boost::json::object &m_content;
    bool m_failed = false;
};

std::optional<QString> mediaUrlOf(const std::optional<std::string> &reference)
{
    // An absent reference stays absent and is not turned into a URL.
    if (!reference)
        return std::nullopt;
    return ApiConfig::getMediaUrl(QString::fromStdString(*reference));
}

} // namespace

std::optional<QString> ChatMediaItem::mediaUrl() const
{
    Lookup lookup(content);
    std::optional<std::string> url;
    // The part's thumbnail goes before the content's own url:
    // {"media":{"thumbnail":"a"},"url":"b"} gives the URL of "a".
    if (const boost::json::object *media = lookup.part("media"))
        url = lookup.text(media, {"url", "thumbnail"});
    if (!url)
        url = lookup.text(nullptr, {"url", "thumbnail"});
    return lookup.result(mediaUrlOf(url));
}

std::optional<QString> ChatMediaItem::thumbnailUrl() const
{
    Lookup lookup(content);
    std::optional<std::string> thumbnail;
    if (const boost::json::object *media = lookup.part("media"))
        thumbnail = lookup.text(media, {"thumbnail"});
    if (!thumbnail)
        thumbnail = lookup.text(nullptr, {"thumbnail"});
    // A failure must end here, because mediaUrl() starts a new Lookup that knows nothing of it.
    // With {"media":{"thumbnail":5,"url":"a"}} the fallback would find "a" and hide the wrong
    // kind.
    if (thumbnail || lookup.failed())
        return lookup.result(mediaUrlOf(thumbnail));
    return mediaUrl();
}

std::optional<QString> ChatMediaItem::voiceUrl() const
{
    Lookup lookup(content);
    std::optional<std::string> url;
    if (const boost::json::object *voice = lookup.part("voice"))
        url = lookup.text(voice, {"url"});
    if (!url)
        url = lookup.text(nullptr, {"url"});
    return lookup.result(mediaUrlOf(url));
}

std::optional<QString> ChatMediaItem::fileUrl() const
{
    Lookup lookup(content);
    std::optional<std::string> url;
    if (const boost::json::object *file = lookup.part("file"))
        url = lookup.text(file, {"url"});
    if (!url)
        url = lookup.text(nullptr, {"url"});
    return lookup.result(mediaUrlOf(url));
}

std::optional<QString> ChatMediaItem::fileName() const
{
    Lookup lookup(content);
    std::optional<std::string> name;
    if (const boost::json::object *file = lookup.part("file"))
        name = lookup.text(file, {"name", "filename"});
    if (!name)
        name = lookup.text(nullptr, {"name", "filename"});
    return lookup.result(qText(name));
}

std::optional<std::int64_t> ChatMediaItem::fileSize() const
{
    Lookup lookup(content);
    // {"size":10} gives 10, but {"file":{},"size":10} gives nothing, since the part is present and
    // is the only object searched.
    return lookup.result(lookup.integer(lookup.part("file"), "size"));
}

std::optional<std::int64_t> ChatMediaItem::duration() const
{
    Lookup lookup(content);
    const boost::json::object *part = lookup.part("voice");
    // "media" is tried only when there is no "voice" part: {"voice":{},"media":{"duration":3}}
    // gives nothing. With neither part the content's own duration is read.
    if (!part)
        part = lookup.part("media");
    return lookup.result(lookup.integer(part, "duration"));
}

std::optional<QString> ChatMediaItem::text() const
{
    Lookup lookup(content);
    return lookup.result(qText(lookup.text(nullptr, {"text"})));
}

std::optional<ChatMediaItem> ChatMediaItem::fromJson(const boost::json::value &json)
{
    return records::readWhole<ChatMediaItem>(json);
}

ChatMediaItem ChatMediaItem::read(json::JsonFields &f)
{
    ChatMediaItem item;
    item.id = qText(f.textForm("id"));
    item.senderName = qText(f.optionalText("sender_name"));
    item.type = f.integer("type", 1);
    // Copied, so the item does not depend on the parsed reply staying alive. Without an object the
    // content stays empty and the getters find nothing.
    if (const boost::json::object *object = f.object("content"))
        item.content = *object;
    item.createdAt = f.time("created_at", Timestamp::now());
    f.optionalText("chat_id"); // checked, not kept
    f.optionalText("sender_id");
    return item;
}

std::optional<ChatMediaResult> ChatMediaResult::fromJson(const boost::json::value &json)
{
    return records::readWhole<ChatMediaResult>(json);
}

ChatMediaResult ChatMediaResult::read(json::JsonFields &f)
{
    ChatMediaResult result;
    for (ChatMediaItem &item : f.recordList("list", &ChatMediaItem::read))
        result.list.append(std::move(item));
    // The reply's own number, not checked against the length of the list.
    result.total = f.integer("total");
    f.optionalInteger("page"); // checked, not kept
    f.optionalInteger("limit");
    return result;
}

std::optional<ChatMediaCounts> ChatMediaCounts::fromJson(const boost::json::value &json)
{
    return records::readWhole<ChatMediaCounts>(json);
}

ChatMediaCounts ChatMediaCounts::read(json::JsonFields &f)
{
    ChatMediaCounts counts;
    // All four are read even if an earlier one fails; whether the record stands is decided
    // afterwards in records::readWhole.
    counts.media = f.integer("media");
    counts.file = f.integer("file");
    counts.link = f.integer("link");
    counts.voice = f.integer("voice");
    return counts;
}

} // namespace lanmere
