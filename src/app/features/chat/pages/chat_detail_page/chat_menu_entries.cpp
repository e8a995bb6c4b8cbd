/*
 * Builds a chat's header menu as a plain list of values, then turns that list into QVariantMaps
 * that QML can read by key; neither step keeps state.
 */
#include "features/chat/pages/chat_detail_page/chat_menu_entries.h"

#include <QVariantMap>

namespace lanmere {

QList<ChatMenuEntry> ChatMenuEntry::entriesFor(bool isGroup, bool isChannel, bool isAdmin)
{
    QList<ChatMenuEntry> entries;
    // The channel wording wins when both chat flags are set. With all three flags false the list
    // still holds search, favorites, divider and leave.
    if (isAdmin && (isGroup || isChannel)) {
        entries.append({QStringLiteral("manage"), QStringLiteral("settings"),
                        isChannel ? QStringLiteral("管理频道") : QStringLiteral("管理群组"), false});
    }
    entries.append({QStringLiteral("search"), QStringLiteral("search"), QStringLiteral("搜索"), false});
    entries.append({QStringLiteral("favorites"), QStringLiteral("bookmark"), QStringLiteral("收藏"), false});
    // Glyph and text stay empty here, and toVariantList() still writes all four keys for this
    // entry.
    entries.append({QStringLiteral("divider"), {}, {}, false});
    entries.append({QStringLiteral("leave"), QStringLiteral("logout"),
                    isChannel ? QStringLiteral("取消订阅") : QStringLiteral("退出群组"), true});
    return entries;
}

QVariantList ChatMenuEntry::toVariantList(const QList<ChatMenuEntry> &entries)
{
    QVariantList list;
    for (const ChatMenuEntry &entry : entries) {
        list.append(QVariantMap{{QStringLiteral("value"), entry.value},
                                {QStringLiteral("glyph"), entry.glyph},
                                {QStringLiteral("text"), entry.text},
                                {QStringLiteral("destructive"), entry.destructive}});
    }
    return list;
}

} // namespace lanmere
