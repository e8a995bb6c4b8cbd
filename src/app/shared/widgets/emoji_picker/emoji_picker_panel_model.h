#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"
#include "features/chat/services/custom_emoji_item.h"
#include "features/chat/services/sticker_pack.h"
#include "shared/widgets/emoji_picker/emoji_panel_cells.h"

namespace lanmere {

class AppRouter;

// One tab of the panel: the emoji table, the favourites, or an installed pack.
struct EmojiPanelTab
{
    enum class Kind { emoji, favorites, pack };

    Kind kind = Kind::emoji;
    StickerPack pack;         // a pack tab's
    QAbstractItemModel *cells = nullptr;

    QString key() const;
    friend bool operator==(const EmojiPanelTab &, const EmojiPanelTab &) = default;
};

// The emoji panel's state: the collections as last loaded from the emoji store, the tabs they
// give and the selected one, and what each pick hands to the host. It keeps nothing itself:
// every change goes through the store and is followed by a full load, and each load that ends
// replaces the collections as a whole (the last to end wins). A load ending after the panel has
// gone is dropped.
class EmojiPickerPanelModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // Roles: tabKey, tabKind ("emoji", "favorites", "pack"), tabName, previewAsset, cells (the
    // tab's grid; cell roles: cellKey, cellKind ("animated", "custom", "create", "empty"), emoji,
    // asset, label, customId, image, favorite), columns.
    Q_PROPERTY(QAbstractItemModel *tabs READ tabs CONSTANT)
public:
    static const QString kStorePage; // "EmojiStorePage"
    static constexpr int kGridColumns = 6;
    static constexpr int kFavoriteColumns = 5;
    // The store page's tabs.
    enum StoreTab { StoreShop = 0, StoreMine = 1, StoreCustom = 2 };
    Q_ENUM(StoreTab)

    explicit EmojiPickerPanelModel(QObject *parent = nullptr);
    ~EmojiPickerPanelModel() override;

    bool loaded() const { return m_loaded; }
    int currentIndex() const { return m_currentIndex; }
    QAbstractItemModel *tabs() { return &m_tabs; }
    const QList<EmojiPanelTab> &tabList() const { return m_tabs.items(); }
    const QStringList &favoriteCodes() const { return m_favoriteCodes; }

    // Reads every collection and the pack catalogue together and applies them at once.
    Q_INVOKABLE void loadData();
    // A tab button: the selection click, then goPage.
    Q_INVOKABLE void selectTab(int index);
    // Selects an existing tab and moves the pages there; other indices are ignored.
    Q_INVOKABLE void goPage(int index);
    // The pages were swiped to this one.
    Q_INVOKABLE void pageSwiped(int index);
    Q_INVOKABLE void selectAnimatedEmoji(const QString &emoji);
    Q_INVOKABLE void selectCustomEmoji(const QString &customId);
    Q_INVOKABLE void toggleEmojiFavorite(const QString &emoji);
    Q_INVOKABLE void toggleCustomFavorite(const QString &customId);
    Q_INVOKABLE void backspace();
    // Opens the store page on that tab and loads again once it has closed.
    Q_INVOKABLE void openStore(int tab);

Q_SIGNALS:
    void selected(const QString &code, bool isAnimated);
    void loadedChanged();
    void currentIndexChanged();
    // The pages are to show this tab: sliding there, or at once.
    void pageRequested(int index, bool animated);
    // A load has been applied (for the view's tests).
    void dataApplied();

protected:
    void attach(ProviderContainer &container) override;

private:
    struct PanelData;

    static QCoro::Task<PanelData> fetch();
    static QCoro::Task<PanelData> fetchAfter(QCoro::Task<> change);
    static QCoro::Task<PanelData> fetchAfterClosing(QCoro::Task<QVariant> closed);
    void load(QCoro::Task<PanelData> task);
    void apply(const PanelData &data);
    void rebuild();
    QAbstractItemModel *packModel(const StickerPack &pack, QHash<QString, DiffListModel<EmojiPanelCell> *> &kept);
    const CustomEmojiItem *customEmoji(const QString &id) const;
    void setCurrentIndex(int index);

    bool m_loaded = false;
    int m_currentIndex = 0;
    QStringList m_installedPackIds;
    QStringList m_favoriteCodes;
    QList<CustomEmojiItem> m_customEmojis;
    QList<StickerPack> m_catalogPacks;
    DiffListModel<EmojiPanelCell> m_emojiCells;
    DiffListModel<EmojiPanelCell> m_favoriteCells;
    QHash<QString, DiffListModel<EmojiPanelCell> *> m_packCells; // by pack id
    DiffListModel<EmojiPanelTab> m_tabs;
    std::shared_ptr<AppRouter> m_router;
};

} // namespace lanmere
