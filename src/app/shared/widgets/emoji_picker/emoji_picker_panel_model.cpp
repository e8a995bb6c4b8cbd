/*
 * Builds the emoji panel's tabs and cell grids from the emoji store and reports picks through
 * signals. Data takes one path: a fetch task reads the collections and the catalogue, load passes
 * the result to apply, and apply replaces the members before rebuild refills the list models.
 * Favourite toggles and the store page join that path once their own task has ended. The tab rows
 * point at grid models this object owns, so rebuild has to update the rows before it drops a grid.
 * The router is set in attach, and openStore does nothing before that.
 */
#include "shared/widgets/emoji_picker/emoji_picker_panel_model.h"

#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "features/chat/services/built_in_sticker_packs.h"
#include "features/chat/services/emoji_store_service.h"

namespace lanmere {

namespace {

QString kindName(EmojiPanelCell::Kind kind)
{
    switch (kind) {
    case EmojiPanelCell::Kind::animated:
        return QStringLiteral("animated");
    case EmojiPanelCell::Kind::custom:
        return QStringLiteral("custom");
    case EmojiPanelCell::Kind::create:
        return QStringLiteral("create");
    case EmojiPanelCell::Kind::empty:
        break;
    }
    return QStringLiteral("empty");
}

QString kindName(EmojiPanelTab::Kind kind)
{
    switch (kind) {
    case EmojiPanelTab::Kind::emoji:
        return QStringLiteral("emoji");
    case EmojiPanelTab::Kind::favorites:
        return QStringLiteral("favorites");
    case EmojiPanelTab::Kind::pack:
        break;
    }
    return QStringLiteral("pack");
}

QList<DiffListModel<EmojiPanelCell>::Role> cellRoles()
{
    using Cell = EmojiPanelCell;
    return {
        {"cellKey", [](const Cell &cell) { return QVariant(cell.key); }},
        {"cellKind", [](const Cell &cell) { return QVariant(kindName(cell.kind)); }},
        {"emoji", [](const Cell &cell) { return QVariant(cell.emoji); }},
        {"asset", [](const Cell &cell) { return QVariant(cell.asset); }},
        {"label", [](const Cell &cell) { return QVariant(cell.label); }},
        {"customId", [](const Cell &cell) { return QVariant(cell.customId); }},
        {"image", [](const Cell &cell) { return QVariant(cell.image); }},
        {"favorite", [](const Cell &cell) { return QVariant(cell.favorite); }},
    };
}

QString cellKey(const EmojiPanelCell &cell)
{
    return cell.key;
}

} // namespace

struct EmojiPickerPanelModel::PanelData
{
    EmojiStoreData collections;
    QList<StickerPack> catalog;
};

const QString EmojiPickerPanelModel::kStorePage = QStringLiteral("EmojiStorePage");

// The "pack:" prefix keeps a pack's key apart from the two fixed tabs: a pack with the id "emoji"
// gets "pack:emoji", while the emoji tab's key is "emoji".
QString EmojiPanelTab::key() const
{
    return kind == Kind::pack ? QStringLiteral("pack:") + pack.id : kindName(kind);
}

// The models are given no items here; the first apply fills them. The catalogue starts as the
// built-in packs and is replaced by each load.
EmojiPickerPanelModel::EmojiPickerPanelModel(QObject *parent)
    : ViewModel(parent)
    , m_catalogPacks(builtInStickerPacks())
    , m_emojiCells(cellKey, cellRoles(), this)
    , m_favoriteCells(cellKey, cellRoles(), this)
    , m_tabs([](const EmojiPanelTab &tab) { return tab.key(); },
             {
                 {"tabKey", [](const EmojiPanelTab &tab) { return QVariant(tab.key()); }},
                 {"tabKind", [](const EmojiPanelTab &tab) { return QVariant(kindName(tab.kind)); }},
                 {"tabName",
                  [](const EmojiPanelTab &tab) {
                      switch (tab.kind) {
                      case EmojiPanelTab::Kind::emoji:
                          return QVariant(QStringLiteral("表情"));
                      case EmojiPanelTab::Kind::favorites:
                          return QVariant(QStringLiteral("收藏"));
                      case EmojiPanelTab::Kind::pack:
                          break;
                      }
                      return QVariant(tab.pack.name);
                  }},
                 {"previewAsset", [](const EmojiPanelTab &tab) { return QVariant(tab.pack.previewPath()); }},
                 {"cells", [](const EmojiPanelTab &tab) { return QVariant::fromValue<QObject *>(tab.cells); }},
                 {"columns",
                  [](const EmojiPanelTab &tab) {
                      return QVariant(tab.kind == EmojiPanelTab::Kind::favorites ? kFavoriteColumns : kGridColumns);
                  }},
             },
             this)
{
}

EmojiPickerPanelModel::~EmojiPickerPanelModel() = default;

// Keeps the router for openStore and starts the first load, so the view need not ask for one.
void EmojiPickerPanelModel::attach(ProviderContainer &container)
{
    m_router = container.read(appRouterProvider);
    loadData();
}

void EmojiPickerPanelModel::loadData()
{
    load(fetch());
}

QCoro::Task<EmojiPickerPanelModel::PanelData> EmojiPickerPanelModel::fetch()
{
    // Both start here, so they run side by side.
    QCoro::Task<EmojiStoreData> collections = EmojiStoreService::loadAll();
    QCoro::Task<QList<StickerPack>> catalog = EmojiStoreService::loadPackCatalog();
    PanelData data;
    // Awaiting one after the other costs no extra time, as both tasks are already running. Both
    // must end before the data is returned, so apply gets a matching pair and not half a load.
    data.collections = co_await std::move(collections);
    data.catalog = co_await std::move(catalog);
    co_return data;
}

QCoro::Task<EmojiPickerPanelModel::PanelData> EmojiPickerPanelModel::fetchAfter(QCoro::Task<> change)
{
    // The change must be finished before the read begins, or the load could bring back the
    // collections as they were before the toggle.
    co_await std::move(change);
    PanelData data = co_await fetch();
    co_return data;
}

// The value the page closes with is dropped; its closing is only the cue to read the store again.
QCoro::Task<EmojiPickerPanelModel::PanelData> EmojiPickerPanelModel::fetchAfterClosing(QCoro::Task<QVariant> closed)
{
    co_await std::move(closed);
    PanelData data = co_await fetch();
    co_return data;
}

void EmojiPickerPanelModel::load(QCoro::Task<PanelData> task)
{
    run(std::move(task), [this](PanelData data) { apply(data); });
}

void EmojiPickerPanelModel::apply(const PanelData &data)
{
    m_installedPackIds = data.collections.installedPackIds;
    m_favoriteCodes = data.collections.favoriteCodes;
    m_customEmojis = data.collections.customEmojis;
    // An empty catalogue falls back to the built-in packs, so that installed ids can still be
    // matched to a pack.
    m_catalogPacks = data.catalog.isEmpty() ? builtInStickerPacks() : data.catalog;
    rebuild();
    // Read before the flag is set, so loadedChanged goes out once, for the first load, and after
    // rebuild has filled the tabs.
    const bool firstLoad = !m_loaded;
    m_loaded = true;
    // Uninstalling packs can leave the selection past the end: with index 4 and five tabs, losing
    // one leaves rows 0 to 3, so the panel returns to tab 0. The pages jump there without sliding.
    if (m_currentIndex >= m_tabs.rowCount()) {
        setCurrentIndex(0);
        Q_EMIT pageRequested(0, false);
    }
    if (firstLoad)
        Q_EMIT loadedChanged();
    Q_EMIT dataApplied();
}

void EmojiPickerPanelModel::rebuild()
{
    m_emojiCells.setItems(emoji_panel::emojiCells(m_favoriteCodes));
    m_favoriteCells.setItems(emoji_panel::favoriteCells(m_favoriteCodes, m_customEmojis));
    QList<EmojiPanelTab> tabs{{EmojiPanelTab::Kind::emoji, {}, &m_emojiCells},
                              {EmojiPanelTab::Kind::favorites, {}, &m_favoriteCells}};
    // Collects the grids still in use. With grids for packs a and b and packs b and c now
    // installed, b moves over, c is created, and a stays behind in m_packCells to be deleted.
    QHash<QString, DiffListModel<EmojiPanelCell> *> kept;
    for (const StickerPack &pack : installedPacks(m_installedPackIds, m_catalogPacks))
        tabs.append({EmojiPanelTab::Kind::pack, pack, packModel(pack, kept)});
    // Comes before the deletions below, so that no tab row still points at a grid about to go.
    m_tabs.setItems(std::move(tabs));
    // The grids of packs no longer shown go once their pages have.
    for (DiffListModel<EmojiPanelCell> *gone : std::as_const(m_packCells))
        gone->deleteLater();
    m_packCells = std::move(kept);
}

// Returns the grid for a pack, reusing the one it had so that the view's model stays the same
// object and only its items change. The grid is moved from m_packCells to kept, which is what
// spares it from deletion in rebuild.
QAbstractItemModel *EmojiPickerPanelModel::packModel(const StickerPack &pack,
                                                     QHash<QString, DiffListModel<EmojiPanelCell> *> &kept)
{
    DiffListModel<EmojiPanelCell> *cells = m_packCells.take(pack.id);
    // A pack id listed twice finds its grid here, since the first call has already taken it out of
    // m_packCells. Otherwise a second grid would overwrite the first in kept.
    if (!cells)
        cells = kept.value(pack.id);
    if (!cells)
        cells = new DiffListModel<EmojiPanelCell>(cellKey, cellRoles(), this);
    cells->setItems(emoji_panel::packCells(pack, m_favoriteCodes));
    kept.insert(pack.id, cells);
    return cells;
}

// Gives null for an unknown id. The pointer leads into m_customEmojis, so it must not be held past
// the next apply, which replaces that list.
const CustomEmojiItem *EmojiPickerPanelModel::customEmoji(const QString &id) const
{
    const auto found = std::find_if(m_customEmojis.cbegin(), m_customEmojis.cend(),
                                    [&id](const CustomEmojiItem &item) { return item.id == id; });
    return found == m_customEmojis.cend() ? nullptr : &*found;
}

// Does no range check; the callers pass 0 or an index they have already checked.
void EmojiPickerPanelModel::setCurrentIndex(int index)
{
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}

void EmojiPickerPanelModel::selectTab(int index)
{
    Haptics::system().selectionClick();
    goPage(index);
}

void EmojiPickerPanelModel::goPage(int index)
{
    if (index < 0 || index >= m_tabs.rowCount())
        return;
    setCurrentIndex(index);
    // Sent even when the tab was already selected, so the pages are still told to go there.
    Q_EMIT pageRequested(index, true);
}

// Emits no pageRequested: the pages are already at this index, and only the selection has to
// follow.
void EmojiPickerPanelModel::pageSwiped(int index)
{
    if (index >= 0 && index < m_tabs.rowCount())
        setCurrentIndex(index);
}

void EmojiPickerPanelModel::selectAnimatedEmoji(const QString &emoji)
{
    Haptics::system().selectionClick();
    Q_EMIT selected(emoji, true);
    // No load follows, as apply takes just the installed ids, favourites and custom emojis from
    // the collections.
    EmojiStoreService::addRecentEmoji(emoji);
}

void EmojiPickerPanelModel::selectCustomEmoji(const QString &customId)
{
    const CustomEmojiItem *item = customEmoji(customId);
    // An id that is not in the last load is ignored, without even the click.
    if (!item)
        return;
    Haptics::system().selectionClick();
    if (const std::optional<QString> code = emoji_panel::customEmojiCode(*item))
        Q_EMIT selected(*code, false);
}

// The cells are not touched here; their favourite flags change when the load after the store's
// write is applied.
void EmojiPickerPanelModel::toggleEmojiFavorite(const QString &emoji)
{
    load(fetchAfter(EmojiStoreService::toggleFavoriteEmoji(emoji)));
}

void EmojiPickerPanelModel::toggleCustomFavorite(const QString &customId)
{
    load(fetchAfter(EmojiStoreService::toggleFavoriteCustom(customId)));
}

// Shares the selected signal with the picks, so the host has to treat this code as a command and
// not as text to insert.
void EmojiPickerPanelModel::backspace()
{
    Q_EMIT selected(QStringLiteral("BACKSPACE"), false);
}

void EmojiPickerPanelModel::openStore(int tab)
{
    if (!m_router)
        return;
    QCoro::Task<QVariant> closed = m_router->pushPage(kStorePage, {{QStringLiteral("initialTab"), tab}});
    // The load waits for the page to close, as the installed packs and custom emojis may have
    // changed while it was open.
    load(fetchAfterClosing(std::move(closed)));
}

} // namespace lanmere
