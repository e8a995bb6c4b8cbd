/*
 * Keeps the list of chat folders in the notifier's state and in the preferences, and works out
 * which chats a folder shows. Construction loads the stored list; when it is missing or cannot be
 * read, the defaults are published as state and then written back from that state. The filter
 * functions are static and depend only on their arguments: one test decides for a single chat, and
 * the filtered list and the unread total are built on it.
 */
#include "features/chat/providers/folder_notifier.h"

#include <QLoggingCategory>

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <optional>

#include "core/platform/preferences.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

namespace {

Q_LOGGING_CATEGORY(lcFolders, "lanmere.folders")

// Nothing when the text is not a JSON list of folders that all read.
std::optional<QList<ChatFolder>> parseFolders(const QString &text)
{
    const std::optional<boost::json::value> json = json::parseText(text);
    if (!json || !json->is_array())
        return std::nullopt;
    QList<ChatFolder> folders;
    for (const boost::json::value &element : json->get_array()) {
        // One bad element rejects the whole list: two good folders and one that does not read give
        // nothing, and loadFolders then falls back to the defaults.
        const std::optional<ChatFolder> folder =
            element.is_object() ? ChatFolder::fromJson(element.get_object()) : std::nullopt;
        if (!folder)
            return std::nullopt;
        folders.append(*folder);
    }
    return folders;
}

QList<ChatItem> admitted(const ChatFolder &folder, const QList<ChatItem> &chats)
{
    QList<ChatItem> kept;
    for (const ChatItem &chat : chats) {
        if (FolderNotifier::matchesFolder(folder, chat))
            kept.append(chat);
    }
    return kept;
}

bool isAllFolder(const ChatFolder &folder)
{
    // Both tests are needed: a folder with the id "all" that is not a default one still goes
    // through the usual rules.
    return folder.isDefault && folder.id == QLatin1String("all");
}

} // namespace

FolderNotifier::FolderNotifier(Preferences &preferences, QObject *parent)
    : Notifier<FolderState>(FolderState{}, parent), m_preferences(preferences)
{
    loadFolders();
}

void FolderNotifier::selectFolder(int index)
{
    // With four folders the valid indexes are 0 to 3. While the list is empty every index is
    // refused, so the selection stays as it was.
    if (index < 0 || index >= state().folders.size())
        return;
    FolderState next = state();
    next.selectedIndex = index;
    setState(std::move(next));
}

ChatListState FolderNotifier::filterChats(const ChatFolder &folder, const ChatListState &state)
{
    if (isAllFolder(folder))
        return state;
    ChatListState filtered;
    filtered.pinnedChats = admitted(folder, state.pinnedChats);
    filtered.regularChats = admitted(folder, state.regularChats);
    return filtered;
}

std::int64_t FolderNotifier::getUnreadCount(const ChatFolder &folder, const ChatListState &state)
{
    const ChatListState filtered = filterChats(folder, state);
    std::int64_t total = 0;
    for (const QList<ChatItem> *section : {&filtered.pinnedChats, &filtered.regularChats}) {
        for (const ChatItem &chat : *section)
            total += chat.unreadCount;
    }
    return total;
}

bool FolderNotifier::matchesFolder(const ChatFolder &folder, const ChatItem &chat)
{
    if (folder.excludeChatIds && folder.excludeChatIds->contains(chat.id))
        return false;
    if (folder.showUnreadOnly && chat.unreadCount == 0)
        return false;
    // A non-empty id list decides alone: a chat missing from it is refused even when its type is
    // listed below. A list that is present but empty counts as no restriction.
    if (folder.includeChatIds && !folder.includeChatIds->isEmpty())
        return folder.includeChatIds->contains(chat.id);
    if (folder.includeTypes && !folder.includeTypes->isEmpty())
        return folder.includeTypes->contains(chat.type);
    return true;
}

void FolderNotifier::loadFolders()
{
    FolderState loading = state();
    loading.isLoading = true;
    setState(std::move(loading));

    const std::optional<QString> stored = m_preferences.getString(kStorageKey);
    if (!stored) {
        createDefaultFolders();
        return;
    }
    std::optional<QList<ChatFolder>> folders = parseFolders(*stored);
    if (!folders) {
        qCWarning(lcFolders) << "stored folders unreadable; the defaults replace them";
        createDefaultFolders();
        return;
    }
    FolderState loaded = state();
    loaded.folders = std::move(*folders);
    loaded.isLoading = false;
    setState(std::move(loaded));
}

void FolderNotifier::createDefaultFolders()
{
    FolderState defaults = state();
    defaults.folders = ChatFolder::defaultFolders();
    defaults.isLoading = false;
    // Must come before saveFolders, which writes whatever state() holds at that moment.
    setState(std::move(defaults));
    saveFolders();
}

void FolderNotifier::saveFolders()
{
    boost::json::array json;
    for (const ChatFolder &folder : state().folders)
        json.emplace_back(folder.toJson());
    // A failed write is only logged; the folders stay usable in the state.
    if (!m_preferences.setString(kStorageKey, json::writeString(json)))
        qCWarning(lcFolders) << "folders could not be stored";
}

} // namespace lanmere
