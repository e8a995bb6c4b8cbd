/*
 * Reads shared groups from JSON, carries them through QML as variant maps and back, and forms the
 * texts and avatar address shown for them. Both readers insist on a non-empty id and tolerate gaps
 * in the rest. Absent names and avatars stay absent through the round trip, so the fallback name
 * is chosen only at display time.
 */
#include "features/contacts/pages/common_group.h"

#include <QLoggingCategory>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

Q_LOGGING_CATEGORY(lcCommonGroups, "lanmere.contacts.commongroups")

std::optional<QString> textField(const boost::json::object &record, std::string_view key)
{
    // Only a JSON string counts: a number or null under the key gives nothing, while an empty
    // string is kept as a present, empty text.
    const boost::json::value *value = record.if_contains(key);
    if (!value || !value->is_string())
        return std::nullopt;
    const boost::json::string &text = value->get_string();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A fraction, a text or a missing key counts as 0; a negative integer passes through unchanged.
std::int64_t countField(const boost::json::object &record, std::string_view key)
{
    const boost::json::value *value = record.if_contains(key);
    if (value && value->is_int64())
        return value->get_int64();
    // Boost.JSON keeps signed and unsigned integers as separate kinds, so the unsigned one needs
    // its own branch; a value above INT64_MAX would not survive the cast and falls to 0.
    if (value && value->is_uint64() && value->get_uint64() <= std::uint64_t(INT64_MAX))
        return std::int64_t(value->get_uint64());
    return 0;
}

} // namespace

std::optional<CommonGroup> CommonGroup::read(const boost::json::value &record)
{
    const boost::json::object *object = record.if_object();
    if (!object)
        return std::nullopt;
    // Ids come as numbers or as text, as everywhere else.
    const boost::json::value *idValue = object->if_contains("id");
    // The kind is checked before the conversion so that a boolean, null or nested value cannot
    // become an id; the number 42 and the text "42" both give "42".
    const std::optional<std::string> id
        = idValue && (idValue->is_string() || idValue->is_number()) ? json::textForm(*idValue) : std::nullopt;
    if (!id || id->empty())
        return std::nullopt;
    return CommonGroup{QString::fromStdString(*id), textField(*object, "name"), textField(*object, "avatar"), countField(*object, "member_count")};
}

QList<CommonGroup> CommonGroup::readList(const boost::json::value &groups)
{
    QList<CommonGroup> read;
    const boost::json::array *records = groups.if_array();
    if (!records)
        return read;
    // The loop runs by index so that the warning can name the record's place in the list.
    for (std::size_t i = 0; i < records->size(); ++i) {
        if (std::optional<CommonGroup> group = CommonGroup::read((*records)[i]))
            read.append(std::move(*group));
        else
            qCWarning(lcCommonGroups, "common group %zu left out: not an object with an id", i);
    }
    return read;
}

QVariantMap CommonGroup::toInput() const
{
    // The two optional keys are left out rather than stored empty, since fromInput tells absent
    // from empty by whether the key exists.
    QVariantMap input{{QStringLiteral("id"), id}, {QStringLiteral("memberCount"), qlonglong(memberCount)}};
    if (name)
        input.insert(QStringLiteral("name"), *name);
    if (avatar)
        input.insert(QStringLiteral("avatar"), *avatar);
    return input;
}

std::optional<CommonGroup> CommonGroup::fromInput(const QVariant &input)
{
    // The type must be exactly QVariantMap; a variant that could merely be converted to one is
    // refused.
    if (input.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QVariantMap map = input.toMap();
    const QString id = map.value(QStringLiteral("id")).toString();
    if (id.isEmpty())
        return std::nullopt;
    const auto optionalText = [&map](const QString &key) {
        return map.contains(key) ? std::optional<QString>(map.value(key).toString()) : std::nullopt;
    };
    return CommonGroup{id, optionalText(QStringLiteral("name")), optionalText(QStringLiteral("avatar")),
                       map.value(QStringLiteral("memberCount")).toLongLong()};
}

QString CommonGroup::displayName() const
{
    // The fallback replaces an absent name only; a present but empty name stays empty.
    return name.value_or(QStringLiteral("群组"));
}

QString CommonGroup::memberLine() const
{
    return QString::number(memberCount) + QStringLiteral(" 位成员");
}

QString CommonGroup::avatarUrl(const std::optional<QString> &avatar, const QString &serverUrl)
{
    if (!avatar || avatar->isEmpty())
        return {};
    if (avatar->startsWith(QLatin1String("/uploads")))
        return serverUrl + *avatar;
    if (avatar->startsWith(QLatin1String("http")))
        return *avatar;
    return serverUrl + u'/' + *avatar;
}

} // namespace lanmere
