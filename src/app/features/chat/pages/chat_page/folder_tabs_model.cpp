/*
 * Builds the rows of the folder strip from the folder and chat states. tabsFor() keeps nothing
 * between calls: it walks the folders in order and works out key, title, unread text and selection
 * afresh. The constructor gives the DiffListModel base the key reader and the roles through which
 * those rows are read.
 */
#include "features/chat/pages/chat_page/folder_tabs_model.h"

#include "core/i18n/app_localizations.h"
#include "features/chat/providers/folder_notifier.h"

namespace lanmere {

namespace {

QString folderTitle(const ChatFolder &folder, const AppLocalizations &texts)
{
    // Maps a folder id to its text key; the two differ only for "contacts", which reads
    // "tab_contacts".
    static const QHash<QString, QString> keys{{QStringLiteral("all"), QStringLiteral("all")},
                                              {QStringLiteral("contacts"), QStringLiteral("tab_contacts")},
                                              {QStringLiteral("groups"), QStringLiteral("groups")},
                                              {QStringLiteral("channels"), QStringLiteral("channels")}};
    const auto key = keys.constFind(folder.id);
    return key == keys.constEnd() ? folder.name : texts.get(*key);
}

QString countText(std::int64_t count)
{
    // A negative count is treated like zero instead of being printed with its sign.
    if (count <= 0)
        return QString();
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

} // namespace

FolderTabsModel::FolderTabsModel(QObject *parent)
    : DiffListModel<FolderTab>([](const FolderTab &tab) { return tab.key; },
                               {{"title", [](const FolderTab &tab) { return QVariant(tab.title); }},
                                {"countText", [](const FolderTab &tab) { return QVariant(tab.countText); }},
                                {"selected", [](const FolderTab &tab) { return QVariant(tab.selected); }}},
                               parent)
{
}

QList<FolderTab> FolderTabsModel::tabsFor(const FolderState &folders, const ChatListState &chats,
                                          const AppLocalizations &texts)
{
    QList<FolderTab> tabs;
    tabs.reserve(folders.folders.size());
    for (int i = 0; i < folders.folders.size(); ++i) {
        const ChatFolder &folder = folders.folders.at(i);
        // Two folders that share the id "x" get the keys "0:x" and "1:x", so rows stay distinct; a
        // folder that changes position therefore changes its key too.
        tabs.append({QString::number(i) + QLatin1Char(':') + folder.id, folderTitle(folder, texts),
                     countText(FolderNotifier::getUnreadCount(folder, chats)), i == folders.selectedIndex});
    }
    return tabs;
}

} // namespace lanmere
