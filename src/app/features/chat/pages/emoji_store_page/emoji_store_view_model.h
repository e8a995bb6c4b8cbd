#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"
#include "features/chat/pages/emoji_store_page/emoji_store_rows.h"
#include "features/chat/services/custom_emoji_item.h"
#include "features/chat/services/sticker_pack.h"
#include "shared/utils/picked_image_scaler.h"

namespace lanmere {

class AppSnackBar;
struct EmojiStoreData;

// The emoji store page: the sticker-pack shop with its search, a pack's detail sheet, the
// user's packs in their order, and the custom emoji made from pictures, with organise mode.
// It keeps copies of the user's collections as last loaded; every change goes through
// EmojiStoreService and is followed by a full reload, whose result replaces the copies as a
// whole (the last load to finish wins). Only the selection and the organise flag are the
// page's own. Nothing that ends after the page has gone touches it.
class EmojiStoreViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The tab the page opens on: 0 the shop, 1 the user's packs, 2 the custom emoji.
    Q_PROPERTY(int initialTab READ initialTab WRITE setInitialTab NOTIFY initialTabChanged)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    // No load has ended yet.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Roles: see EmojiPackRow (the shop's matching packs; the installed packs in their order).
    Q_PROPERTY(QAbstractItemModel *shopPacks READ shopPacks CONSTANT)
    Q_PROPERTY(QAbstractItemModel *myPacks READ myPacks CONSTANT)
    // Roles: see CustomEmojiRow.
    Q_PROPERTY(QAbstractItemModel *customEmojis READ customEmojis CONSTANT)
    Q_PROPERTY(bool hasMyPacks READ hasMyPacks NOTIFY collectionsChanged)
    Q_PROPERTY(bool hasCustomEmojis READ hasCustomEmojis NOTIFY collectionsChanged)
    Q_PROPERTY(bool organizing READ organizing NOTIFY organizingChanged)
    Q_PROPERTY(QString organizeText READ organizeText NOTIFY organizingChanged)
    Q_PROPERTY(bool canDeleteSelected READ canDeleteSelected NOTIFY selectionChanged)
    // The pack detail sheet: the pack it shows and whether it was installed when it opened.
    Q_PROPERTY(QString detailName READ detailName NOTIFY detailChanged)
    Q_PROPERTY(QString detailCountText READ detailCountText NOTIFY detailChanged)
    Q_PROPERTY(QString detailDescription READ detailDescription NOTIFY detailChanged)
    Q_PROPERTY(QString detailPreviewAsset READ detailPreviewAsset NOTIFY detailChanged)
    Q_PROPERTY(QString detailPreviewEmoji READ detailPreviewEmoji NOTIFY detailChanged)
    Q_PROPERTY(QStringList detailStickerAssets READ detailStickerAssets NOTIFY detailChanged)
    Q_PROPERTY(QString detailActionText READ detailActionText NOTIFY detailChanged)
    Q_PROPERTY(bool detailFavorite READ detailFavorite NOTIFY detailFavoriteChanged)
public:
    static constexpr int kTabCount = 3;
    static constexpr Scheduler::Duration kSavedBarTime{4000};
    // A picture larger than this on a side is scaled down before it becomes an emoji.
    static constexpr PickedImageOutput kPictureOutput{1024, 85, true, true};

    explicit EmojiStoreViewModel(QObject *parent = nullptr);
    ~EmojiStoreViewModel() override;

    int initialTab() const { return m_initialTab; }
    void setInitialTab(int tab);
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    QString title() const;
    QStringList tabTitles() const;
    bool loading() const { return m_loading; }
    QString query() const { return m_query; }
    void setQuery(const QString &query);

    QAbstractItemModel *shopPacks() { return &m_shopRows; }
    QAbstractItemModel *myPacks() { return &m_myPackRows; }
    QAbstractItemModel *customEmojis() { return &m_customRows; }
    bool hasMyPacks() const { return m_myPackRows.rowCount() > 0; }
    bool hasCustomEmojis() const { return m_customRows.rowCount() > 0; }
    bool organizing() const { return m_organizing; }
    QString organizeText() const;
    bool canDeleteSelected() const { return !m_selected.isEmpty(); }

    QString detailName() const { return m_detail.name; }
    QString detailCountText() const;
    QString detailDescription() const { return m_detail.description; }
    QString detailPreviewAsset() const;
    QString detailPreviewEmoji() const { return m_detail.previewEmoji; }
    QStringList detailStickerAssets() const;
    QString detailActionText() const;
    bool detailFavorite() const;

    // The shop card's button: removes an installed pack, else adds it.
    Q_INVOKABLE void togglePack(const QString &packId);
    // The my-packs tab's delete button, without confirmation.
    Q_INVOKABLE void removePack(const QString &packId);
    // Fills the detail sheet with the pack, taking whether it is installed now.
    Q_INVOKABLE void openPackDetail(const QString &packId);
    Q_INVOKABLE void toggleDetailFavorite();
    // The sheet's "移除"/"添加": detailActionDone() once it and the reload have ended.
    Q_INVOKABLE void runDetailAction();
    // A dragged row dropped: from its old row to the row it now ends at.
    Q_INVOKABLE void moveInstalled(int from, int to);
    Q_INVOKABLE void moveCustom(int from, int to);
    // The same with the drop position counted before the row was taken out.
    void reorderInstalled(int oldPosition, int newPosition);
    void reorderCustom(int oldPosition, int newPosition);
    Q_INVOKABLE void toggleOrganizing();
    // A card's tap: toggles its selection while organising; nothing otherwise.
    Q_INVOKABLE void cardTapped(const QString &customId);
    Q_INVOKABLE void setSelected(const QString &customId, bool selected);
    Q_INVOKABLE void toggleFavoriteCustom(const QString &customId);
    Q_INVOKABLE void deleteSelected();
    // The picture the file dialog gave ("从相册制作").
    Q_INVOKABLE void pickCustomEmoji(const QUrl &file);

    // The ids of the selected custom emoji.
    QSet<QString> selectedIds() const { return m_selected; }

Q_SIGNALS:
    void initialTabChanged();
    void currentTabChanged();
    void loadingChanged();
    void queryChanged();
    void collectionsChanged();
    void organizingChanged();
    void selectionChanged();
    void detailChanged();
    void detailFavoriteChanged();
    // The detail sheet's action and its reload have ended, on a page that is still there.
    void detailActionDone();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    QCoro::Task<> load();
    // Awaits the service's change, then a full reload.
    QCoro::Task<> changeThenLoad(QCoro::Task<> change);
    void change(QCoro::Task<> serviceChange);
    QCoro::Task<> runDetail(QCoro::Task<> serviceChange);
    QCoro::Task<> runDelete(QSet<QString> ids);
    QCoro::Task<> runPick(QString path);
    void apply(EmojiStoreData data, QList<StickerPack> catalog);
    void showRows();
    void showShopRows();
    void showCustomRows();
    // The rows of these items, numbered by their places.
    void showCustomRows(const QList<CustomEmojiItem> &items);
    const StickerPack *catalogPack(const QString &packId) const;
    QList<StickerPack> shownInstalledPacks() const;

    int m_initialTab = 0;
    int m_currentTab = 0;
    bool m_loading = true;
    QString m_query;
    bool m_organizing = false;
    QSet<QString> m_selected;

    QStringList m_installedIds;
    QStringList m_favoriteCodes;
    QList<CustomEmojiItem> m_customEmojis;
    QList<StickerPack> m_catalog;

    StickerPack m_detail;
    bool m_detailInstalled = false;

    DiffListModel<EmojiPackRow> m_shopRows;
    DiffListModel<EmojiPackRow> m_myPackRows;
    DiffListModel<CustomEmojiRow> m_customRows;
    std::shared_ptr<AppSnackBar> m_snackBar;
};

} // namespace lanmere
