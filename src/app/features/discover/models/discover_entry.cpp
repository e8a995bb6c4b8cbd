/*
 * Builds one discover entry from a JSON object. The id is settled before the title's fallback is
 * applied, and the colour is derived from that id, so the order of the steps matters.
 */
#include "features/discover/models/discover_entry.h"

#include <array>

#include <boost/json.hpp>

#include "core/services/api/api_config.h"
#include "core/theme/app_colors.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

const QString DiscoverEntry::kFallbackTitle = QStringLiteral("发现入口");

namespace {

// Blue, green, orange, purple, teal.
constexpr std::array<QRgb, 5> kAccents{0xFF2D6CDF, 0xFF0F9D58, 0xFFE67E22, 0xFF8E44AD, 0xFF0097A7};

QString textOf(const json::JsonFields &fields, std::string_view key)
{
    return QString::fromStdString(fields.textForm(key));
}

} // namespace

DiscoverEntry DiscoverEntry::fromJson(const boost::json::object &object)
{
    const json::JsonFields fields(object);
    DiscoverEntry entry;
    const QString title = textOf(fields, "title").trimmed();
    entry.id = textOf(fields, "id");
    // With neither an id nor a title the id stays empty, and all such entries hash to the same
    // accent.
    if (entry.id.isEmpty())
        entry.id = title;
    entry.title = title.isEmpty() ? kFallbackTitle : title;
    entry.url = textOf(fields, "url").trimmed();
    const QString icon = textOf(fields, "icon_url").trimmed();
    if (!icon.isEmpty())
        entry.iconUrl = ApiConfig::getMediaUrl(icon);
    // A hash of 12 gives 12 % 5 = 2, the orange accent.
    entry.color = QColor::fromRgba(kAccents[AppColors::textHash(entry.id) % kAccents.size()]);
    return entry;
}

} // namespace lanmere
