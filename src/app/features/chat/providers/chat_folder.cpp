/*
 * Converts chat folders to and from JSON and builds the built-in set. Both directions share one
 * table of type names, and the optional lists keep "not set" apart from "set but empty". Reading
 * collects faults in a JsonFields object and lets its finish() decide at the end whether a folder
 * comes out.
 */
#include "features/chat/providers/chat_folder.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <array>
#include <string_view>
#include <utility>

#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

// Searched by type when writing and by name when reading. A new ChatItemType needs an entry here,
// or it is written as an empty name that typeFromName then rejects.
constexpr std::array<std::pair<ChatItemType, std::string_view>, 3> kTypeNames{{
    {ChatItemType::Private, "private"},
    {ChatItemType::Group, "group"},
    {ChatItemType::Channel, "channel"},
}};

std::string_view typeName(ChatItemType type)
{
    for (const auto &[known, name] : kTypeNames) {
        if (known == type)
            return name;
    }
    return {};
}

std::optional<ChatItemType> typeFromName(std::string_view name)
{
    for (const auto &[type, known] : kTypeNames) {
        if (known == name)
            return type;
    }
    return std::nullopt;
}

// An absent key gives no list, while a present empty array gives an engaged, empty one; toJson
// writes these as null and [], so the difference survives storage.
std::optional<QStringList> readIdList(json::JsonFields &fields, std::string_view key)
{
    if (!fields.has(key))
        return std::nullopt;
    QStringList ids;
    for (const std::string &id : fields.textList(key))
        ids.append(QString::fromStdString(id));
    return ids;
}

std::optional<QList<ChatItemType>> readTypes(json::JsonFields &fields, std::string_view key)
{
    const boost::json::array *names = fields.array(key);
    if (!names)
        return std::nullopt;
    QList<ChatItemType> types;
    for (const boost::json::value &name : *names) {
        // The is_string() test comes first because get_string() is for string values only; a
        // number and an unknown name both end up without a type.
        const std::optional<ChatItemType> type = name.is_string() ? typeFromName(name.get_string()) : std::nullopt;
        if (!type) {
            // One bad entry rejects the whole list and marks the field as failed. Dropping just
            // that entry would quietly change which chats the folder admits.
            fields.fail(key, json::Expected::Text);
            return std::nullopt;
        }
        types.append(*type);
    }
    return types;
}

boost::json::value idListJson(const std::optional<QStringList> &ids)
{
    if (!ids)
        return nullptr;
    boost::json::array json;
    for (const QString &id : *ids)
        json.emplace_back(id.toStdString());
    return json;
}

boost::json::value typesJson(const std::optional<QList<ChatItemType>> &types)
{
    if (!types)
        return nullptr;
    boost::json::array json;
    for (ChatItemType type : *types)
        json.emplace_back(typeName(type));
    return json;
}

// The default flag is derived from the position: order 0 marks the default folder, so a second
// folder built with 0 would be a default too. The chat id lists stay unset.
ChatFolder folder(const char *id, const char *name, std::optional<QList<ChatItemType>> types, std::int64_t order)
{
    ChatFolder folder;
    folder.id = QString::fromUtf8(id);
    folder.name = QString::fromUtf8(name);
    folder.includeTypes = std::move(types);
    folder.isDefault = order == 0;
    folder.order = order;
    return folder;
}

} // namespace

std::optional<ChatFolder> ChatFolder::fromJson(const boost::json::object &json)
{
    json::JsonFields f(json);
    ChatFolder folder;
    const std::optional<std::string> id = f.optionalText("id");
    const std::optional<std::string> name = f.optionalText("name");
    // A missing id or name is turned into a failure here, since optionalText() by itself lets the
    // field be absent.
    if (!id)
        f.fail("id", json::Expected::Text);
    if (!name)
        f.fail("name", json::Expected::Text);
    // Reading goes on after a failure, so value_or() keeps an empty optional from being
    // dereferenced; the half-filled folder is then dropped by finish().
    folder.id = QString::fromStdString(id.value_or(std::string()));
    folder.name = QString::fromStdString(name.value_or(std::string()));
    folder.includeTypes = readTypes(f, "includeTypes");
    folder.includeChatIds = readIdList(f, "includeChatIds");
    folder.excludeChatIds = readIdList(f, "excludeChatIds");
    folder.showUnreadOnly = f.boolean("showUnreadOnly", false);
    folder.isDefault = f.boolean("isDefault", false);
    folder.order = f.integer("order", 0);
    return f.finish(std::move(folder));
}

boost::json::object ChatFolder::toJson() const
{
    boost::json::object json;
    json["id"] = id.toStdString();
    json["name"] = name.toStdString();
    // The helper returns a JSON null for an unset list, so the key is written either way.
    json["includeTypes"] = typesJson(includeTypes);
    json["includeChatIds"] = idListJson(includeChatIds);
    json["excludeChatIds"] = idListJson(excludeChatIds);
    json["showUnreadOnly"] = showUnreadOnly;
    json["isDefault"] = isDefault;
    json["order"] = order;
    return json;
}

QList<ChatFolder> ChatFolder::defaultFolders()
{
    // The last argument is both the sort position and the source of isDefault, so "all" must keep
    // 0. It has no type list, whereas the other three name one type each.
    return {
        folder("all", "全部", std::nullopt, 0),
        folder("contacts", "联系人", QList<ChatItemType>{ChatItemType::Private}, 1),
        folder("groups", "群组", QList<ChatItemType>{ChatItemType::Group}, 2),
        folder("channels", "频道", QList<ChatItemType>{ChatItemType::Channel}, 3),
    };
}

} // namespace lanmere
