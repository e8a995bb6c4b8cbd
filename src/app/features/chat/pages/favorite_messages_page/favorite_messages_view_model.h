#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"
#include "features/chat/pages/favorite_messages_page/favorite_card.h"
#include "features/chat/utils/location_map.h"

namespace lanmere {

class AppDialogs;
class AppSnackBar;

// The favourite messages page: the messages `account` collected, newest first, read from this
// device's store when the page opens and again on refresh or a pull. A card copies its text,
// or opens a collected location in the web map; it is removed by a swipe at once or by its
// delete button after asking. The page follows no later change: favourites collected
// elsewhere while it is open show after a refresh.
class FavoriteMessagesViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString account READ account WRITE setAccount NOTIFY accountChanged)
    // "收藏 (" + the number of cards + ")".
    Q_PROPERTY(QString title READ title NOTIFY favoritesChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY favoritesChanged)
    // FavoriteCard's roles.
    Q_PROPERTY(QAbstractItemModel *cards READ cards CONSTANT)
public:
    explicit FavoriteMessagesViewModel(QObject *parent = nullptr);
    ~FavoriteMessagesViewModel() override;

    QString account() const { return m_account; }
    void setAccount(const QString &account);
    QString title() const;
    bool empty() const { return m_cards.rowCount() == 0; }
    QAbstractItemModel *cards() { return &m_cards; }
    const QList<FavoriteCard> &shownCards() const { return m_cards.items(); }

    // Reads the list again; `busy` holds while a load runs. Loads that overlap each show
    // their result as it arrives, so the last to finish stays.
    Q_INVOKABLE void loadFavorites();
    // The card's main action: a location with coordinates opens in the web map; anything
    // else puts its trimmed preview on the clipboard (nothing for an empty one).
    Q_INVOKABLE void handleItemTap(int row);
    // Asks "删除收藏" first; only "删除" removes.
    Q_INVOKABLE void confirmRemoveFavorite(int row);
    // Removes at once (a swipe).
    Q_INVOKABLE void removeFavorite(int row);

Q_SIGNALS:
    void accountChanged();
    void favoritesChanged();
    // The store kept the card: it stays in the list (a swiped card slides back).
    void removeFailed(const QString &cardKey);

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    const FavoriteCard *cardAt(int row) const;
    void showEntries(const QList<FavoriteMessageEntry> &entries);
    void remove(const FavoriteMessageEntry &entry);

    QString m_account;
    int m_loads = 0;
    LocationMap m_map;
    DiffListModel<FavoriteCard> m_cards;
    std::shared_ptr<AppSnackBar> m_snackBar;
    std::shared_ptr<AppDialogs> m_dialogs;
};

} // namespace lanmere
