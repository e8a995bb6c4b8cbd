#pragma once

#include <QList>

#include <cstdint>

#include "core/state/notifier.h"
#include "features/chat/providers/chat_folder.h"
#include "features/chat/providers/chat_provider.h"

namespace lanmere {

class Preferences;

struct FolderState
{
    QList<ChatFolder> folders; // in stored order
    int selectedIndex = 0;
    bool isLoading = false;

    friend bool operator==(const FolderState &, const FolderState &) = default;
};

// The folder tabs of the chat list, read from "chat_folders" in the preferences (the four
// defaults on a first start or when the stored list cannot be read, written back then). The
// selection is never stored. Filtering leaves the chat list itself alone.
class FolderNotifier : public Notifier<FolderState>
{
    Q_OBJECT
public:
    static inline const QString kStorageKey = QStringLiteral("chat_folders");

    // Loads the folders at once.
    explicit FolderNotifier(Preferences &preferences, QObject *parent = nullptr);

    // An index outside the folders is ignored.
    void selectFolder(int index);

    // The chats the folder admits, each section in its order, with no typing lines and the
    // other fields at their start values; the default "all" folder gives the state itself.
    static ChatListState filterChats(const ChatFolder &folder, const ChatListState &state);
    // The unread total of the admitted chats, muted ones included.
    static std::int64_t getUnreadCount(const ChatFolder &folder, const ChatListState &state);
    // Exclusion first, then the unread-only switch, then the listed ids, then the types.
    static bool matchesFolder(const ChatFolder &folder, const ChatItem &chat);

private:
    void loadFolders();
    void createDefaultFolders();
    void saveFolders();

    Preferences &m_preferences;
};

} // namespace lanmere
