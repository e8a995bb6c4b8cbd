#pragma once

#include <QString>

#include "core/state/diff_list_model.h"

namespace lanmere {

class AppLocalizations;
struct ChatListState;
struct FolderState;

// One tab of the folder strip as it is drawn.
struct FolderTab
{
    QString key; // position and folder id: stored ids may repeat
    QString title;
    QString countText; // empty for no unread messages, "99+" from 100
    bool selected = false;

    friend bool operator==(const FolderTab &, const FolderTab &) = default;
};

// The folder strip under the search box: a title per folder (the standard ids by their
// texts, other folders by their stored names), the unread count of the chats each admits and
// the selected one (none when the selection lies outside the folders).
class FolderTabsModel : public DiffListModel<FolderTab>
{
public:
    explicit FolderTabsModel(QObject *parent = nullptr);

    static QList<FolderTab> tabsFor(const FolderState &folders, const ChatListState &chats,
                                    const AppLocalizations &texts);
};

} // namespace lanmere
