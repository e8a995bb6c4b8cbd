/*
 * Drives the emoji store page: catalogue search, installed packs, favourites, custom emoji and the
 * detail of an opened pack. Changes go to EmojiStoreService and are then read back: change()
 * awaits the service's task, load() fetches collections and catalogue, and apply() replaces the
 * members before the rows are rebuilt. Query and selection edits rebuild their rows from the
 * members without a load. The coroutines run detached and may outlast the view model, so they
 * check a QPointer after awaiting and before touching a member.
 */
#include "features/chat/pages/emoji_store_page/emoji_store_view_model.h"

#include <QFile>
#include <QPointer>

#include "core/constants/emoji_animations.h"
#include "core/platform/haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/client_temp_folder.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/emoji_store_page/emoji_store_rules.h"
#include "features/chat/services/built_in_sticker_packs.h"
#include "features/chat/services/emoji_store_data.h"
#include "features/chat/services/emoji_store_service.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace rules = emoji_store_rules;

EmojiStoreViewModel::EmojiStoreViewModel(QObject *parent)
    : ViewModel(parent),
      m_catalog(builtInStickerPacks()),
      m_shopRows([](const EmojiPackRow &row) { return row.id; }, EmojiPackRow::roles()),
      m_myPackRows([](const EmojiPackRow &row) { return row.id; }, EmojiPackRow::roles()),
      m_customRows([](const CustomEmojiRow &row) { return row.id; }, CustomEmojiRow::roles())
{
    // Fills the shop from the built-in packs at once, so it has rows before the first load
    // returns.
    showShopRows();
}

EmojiStoreViewModel::~EmojiStoreViewModel() = default;

void EmojiStoreViewModel::attach(ProviderContainer &container)
{
    m_snackBar = container.read(appSnackBarProvider);
}

void EmojiStoreViewModel::onInputsReady()
{
    startDetached(load());
}

void EmojiStoreViewModel::setInitialTab(int tab)
{
    if (tab == m_initialTab)
        return;
    // The requested value is kept as given, but the tab shown must exist: a request for 7 is
    // stored as 7 and opens tab 0.
    m_initialTab = tab;
    Q_EMIT initialTabChanged();
    setCurrentTab(tab >= 0 && tab < kTabCount ? tab : 0);
}

void EmojiStoreViewModel::setCurrentTab(int tab)
{
    // An index out of range is ignored here and leaves the current tab, unlike in setInitialTab(),
    // which falls back to the first.
    if (tab == m_currentTab || tab < 0 || tab >= kTabCount)
        return;
    m_currentTab = tab;
    Q_EMIT currentTabChanged();
}

QString EmojiStoreViewModel::title() const
{
    return QStringLiteral("表情商店");
}

QStringList EmojiStoreViewModel::tabTitles() const
{
    return {QStringLiteral("商店"), QStringLiteral("我的表情"), QStringLiteral("制作表情")};
}

void EmojiStoreViewModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    // Filtering reads m_query, so the rows are rebuilt after it is stored; the catalogue is
    // already in memory and needs no load.
    showShopRows();
}

QString EmojiStoreViewModel::organizeText() const
{
    return m_organizing ? QStringLiteral("完成") : QStringLiteral("整理");
}

QString EmojiStoreViewModel::detailCountText() const
{
    // An empty id in m_detail stands for no pack opened yet; the other detail methods test it the
    // same way.
    return m_detail.id.isEmpty() ? QString() : rules::stickerCountText(m_detail);
}

QString EmojiStoreViewModel::detailPreviewAsset() const
{
    return m_detail.id.isEmpty() ? QString() : m_detail.previewPath();
}

QStringList EmojiStoreViewModel::detailStickerAssets() const
{
    QStringList assets;
    for (const QString &file : m_detail.stickerFiles)
        assets.append(EmojiAnimations::getPath(file));
    return assets;
}

QString EmojiStoreViewModel::detailActionText() const
{
    return m_detailInstalled ? QStringLiteral("移除") : QStringLiteral("添加");
}

bool EmojiStoreViewModel::detailFavorite() const
{
    // Favourites are kept as codes, so a pack counts as one when the code of its preview emoji is
    // among them.
    return !m_detail.id.isEmpty()
        && m_favoriteCodes.contains(EmojiStoreService::favoriteCodeForEmoji(m_detail.previewEmoji));
}

// Loading

QCoro::Task<> EmojiStoreViewModel::load()
{
    QPointer<EmojiStoreViewModel> self(this);
    // Both start here and run together.
    QCoro::Task<EmojiStoreData> collections = EmojiStoreService::loadAll();
    QCoro::Task<QList<StickerPack>> catalog = EmojiStoreService::loadPackCatalog();
    // Both tasks are already running, so awaiting them in turn takes about as long as the slower
    // one, not the sum.
    EmojiStoreData data = co_await std::move(collections);
    QList<StickerPack> packs = co_await std::move(catalog);
    // The awaits may have outlived the view model; the loaded data is then dropped without
    // touching a member.
    if (!self)
        co_return;
    apply(std::move(data), std::move(packs));
}

void EmojiStoreViewModel::apply(EmojiStoreData data, QList<StickerPack> catalog)
{
    // Taken before m_favoriteCodes is replaced, since detailFavorite() reads that set; afterwards
    // there would be no old value to compare with.
    const bool wasFavorite = detailFavorite();
    m_installedIds = std::move(data.installedPackIds);
    m_favoriteCodes = std::move(data.favoriteCodes);
    m_customEmojis = std::move(data.customEmojis);
    // An empty catalogue falls back to the built-in packs, so the shop does not go blank.
    m_catalog = catalog.isEmpty() ? builtInStickerPacks() : std::move(catalog);
    showRows();
    if (detailFavorite() != wasFavorite)
        Q_EMIT detailFavoriteChanged();
    // Cleared when the first load arrives; reloads after a change find it false and emit nothing.
    if (m_loading) {
        m_loading = false;
        Q_EMIT loadingChanged();
    }
}

void EmojiStoreViewModel::showRows()
{
    // The rows are derived from the members, so apply() must have replaced them before this runs.
    showShopRows();
    QList<EmojiPackRow> mine;
    for (const StickerPack &pack : shownInstalledPacks())
        mine.append(EmojiPackRow::fromPack(pack, true));
    m_myPackRows.setItems(std::move(mine));
    showCustomRows();
    Q_EMIT collectionsChanged();
}

void EmojiStoreViewModel::showShopRows()
{
    QList<EmojiPackRow> rows;
    for (const StickerPack &pack : rules::matchingPacks(m_catalog, m_query))
        rows.append(EmojiPackRow::fromPack(pack, m_installedIds.contains(pack.id)));
    m_shopRows.setItems(std::move(rows));
}

void EmojiStoreViewModel::showCustomRows()
{
    showCustomRows(m_customEmojis);
}

// Takes the items as an argument so that reorderCustom() can show an order that is not yet in
// m_customEmojis.
void EmojiStoreViewModel::showCustomRows(const QList<CustomEmojiItem> &items)
{
    QList<CustomEmojiRow> rows;
    for (int row = 0; row < items.size(); ++row) {
        const CustomEmojiItem &item = items.at(row);
        rows.append(CustomEmojiRow::fromItem(item, row,
                                             m_favoriteCodes.contains(EmojiStoreService::favoriteCodeForCustom(item.id)),
                                             m_selected.contains(item.id)));
    }
    m_customRows.setItems(std::move(rows));
}

// The pointer leads into m_catalog and dangles once apply() replaces that list; copy the pack
// before anything is awaited.
const StickerPack *EmojiStoreViewModel::catalogPack(const QString &packId) const
{
    for (const StickerPack &pack : m_catalog) {
        if (pack.id == packId)
            return &pack;
    }
    return nullptr;
}

QList<StickerPack> EmojiStoreViewModel::shownInstalledPacks() const
{
    return installedPacks(m_installedIds, m_catalog);
}

// Changes

QCoro::Task<> EmojiStoreViewModel::changeThenLoad(QCoro::Task<> change)
{
    // The members are not edited in step with a change: the reload brings back what the service
    // holds. If the page goes away meanwhile, the awaited change still finishes and just the
    // reload is left out.
    QPointer<EmojiStoreViewModel> self(this);
    co_await std::move(change);
    if (!self)
        co_return;
    QCoro::Task<> reload = load();
    co_await std::move(reload);
}

void EmojiStoreViewModel::change(QCoro::Task<> serviceChange)
{
    startDetached(changeThenLoad(std::move(serviceChange)));
}

void EmojiStoreViewModel::togglePack(const QString &packId)
{
    if (packId.isEmpty())
        return;
    Haptics::system().selectionClick();
    // The direction follows the ids of the last load, the same ones the shop rows show.
    if (m_installedIds.contains(packId))
        change(EmojiStoreService::removePack(packId));
    else
        change(EmojiStoreService::addPack(packId));
}

void EmojiStoreViewModel::removePack(const QString &packId)
{
    if (!packId.isEmpty())
        change(EmojiStoreService::removePack(packId));
}

void EmojiStoreViewModel::openPackDetail(const QString &packId)
{
    const StickerPack *pack = catalogPack(packId);
    if (!pack)
        return;
    // A copy, so a reload that replaces the catalogue leaves the opened detail as it was.
    m_detail = *pack;
    m_detailInstalled = m_installedIds.contains(packId);
    Q_EMIT detailChanged();
    Q_EMIT detailFavoriteChanged();
}

void EmojiStoreViewModel::toggleDetailFavorite()
{
    if (!m_detail.id.isEmpty())
        change(EmojiStoreService::toggleFavoriteEmoji(m_detail.previewEmoji));
}

void EmojiStoreViewModel::runDetailAction()
{
    if (m_detail.id.isEmpty())
        return;
    // The state taken when the sheet opened decides, whatever happened since.
    QCoro::Task<> serviceChange = m_detailInstalled ? EmojiStoreService::removePack(m_detail.id)
                                                    : EmojiStoreService::addPack(m_detail.id);
    startDetached(runDetail(std::move(serviceChange)));
}

QCoro::Task<> EmojiStoreViewModel::runDetail(QCoro::Task<> serviceChange)
{
    QPointer<EmojiStoreViewModel> self(this);
    QCoro::Task<> changing = changeThenLoad(std::move(serviceChange));
    co_await std::move(changing);
    // changeThenLoad() also returns normally when the view model is gone, hence a check of its own
    // here. The signal comes after the reload, when the rows already show the new state.
    if (self)
        Q_EMIT detailActionDone();
}

void EmojiStoreViewModel::moveInstalled(int from, int to)
{
    // The view passes the final row, while reorderInstalled() counts before the row is taken out:
    // 0 to 2 becomes drop position 3.
    reorderInstalled(from, rules::dropPosition(from, to));
}

void EmojiStoreViewModel::moveCustom(int from, int to)
{
    reorderCustom(from, rules::dropPosition(from, to));
}

void EmojiStoreViewModel::reorderInstalled(int oldPosition, int newPosition)
{
    const QList<StickerPack> shown = shownInstalledPacks();
    // Dropping row 2 at position 2 or 3 lands it on 2 again, so neither is saved.
    if (oldPosition < 0 || oldPosition >= shown.size() || rules::landingPosition(oldPosition, newPosition) == oldPosition)
        return;
    // The list shows the row where it was dropped until the reload brings the stored order.
    QList<EmojiPackRow> rows;
    for (const StickerPack &pack : rules::reordered(shown, oldPosition, newPosition))
        rows.append(EmojiPackRow::fromPack(pack, true));
    m_myPackRows.setItems(std::move(rows));
    // m_installedIds goes in as well, because it may hold ids that the catalogue lacks and the
    // shown list therefore leaves out.
    change(EmojiStoreService::setInstalledPackIds(
        rules::reorderedInstalledIds(m_installedIds, shown, oldPosition, newPosition)));
}

void EmojiStoreViewModel::reorderCustom(int oldPosition, int newPosition)
{
    if (oldPosition < 0 || oldPosition >= m_customEmojis.size()
        || rules::landingPosition(oldPosition, newPosition) == oldPosition)
        return;
    QList<CustomEmojiItem> items = rules::reordered(m_customEmojis, oldPosition, newPosition);
    // The list shows the row where it was dropped until the reload brings the stored order.
    showCustomRows(items);
    change(EmojiStoreService::saveCustomEmojis(std::move(items)));
}

void EmojiStoreViewModel::toggleOrganizing()
{
    m_organizing = !m_organizing;
    // Cleared on entering and on leaving, so each organise session starts with nothing selected.
    m_selected.clear();
    Q_EMIT organizingChanged();
    Q_EMIT selectionChanged();
    showCustomRows();
}

void EmojiStoreViewModel::cardTapped(const QString &customId)
{
    if (m_organizing)
        setSelected(customId, !m_selected.contains(customId));
}

void EmojiStoreViewModel::setSelected(const QString &customId, bool selected)
{
    // Setting the state a card already has does nothing, so a checkbox that reports back its own
    // value starts no second round of signals.
    if (!m_organizing || customId.isEmpty() || m_selected.contains(customId) == selected)
        return;
    if (selected)
        m_selected.insert(customId);
    else
        m_selected.remove(customId);
    Q_EMIT selectionChanged();
    showCustomRows();
}

void EmojiStoreViewModel::toggleFavoriteCustom(const QString &customId)
{
    if (!customId.isEmpty())
        change(EmojiStoreService::toggleFavoriteCustom(customId));
}

void EmojiStoreViewModel::deleteSelected()
{
    if (m_selected.isEmpty())
        return;
    // The coroutine gets its own copy of the ids; m_selected stays filled, and the cards marked,
    // until the deletion is done.
    startDetached(runDelete(m_selected));
}

QCoro::Task<> EmojiStoreViewModel::runDelete(QSet<QString> ids)
{
    QPointer<EmojiStoreViewModel> self(this);
    QCoro::Task<> deleting = EmojiStoreService::deleteCustomEmojis(std::move(ids));
    co_await std::move(deleting);
    if (!self)
        co_return;
    // Organise mode stays on.
    m_selected.clear();
    Q_EMIT selectionChanged();
    showCustomRows();
    // The selection is cleared first, so the rows lose their marks before the reload takes the
    // deleted emoji away.
    QCoro::Task<> reload = load();
    co_await std::move(reload);
}

void EmojiStoreViewModel::pickCustomEmoji(const QUrl &file)
{
    // The scaler works on a file path, so a URL that is not a local file is ignored.
    if (!file.isLocalFile() || file.toLocalFile().isEmpty())
        return;
    startDetached(runPick(file.toLocalFile()));
}

// The path is taken by value because the coroutine goes on after pickCustomEmoji() has returned.
QCoro::Task<> EmojiStoreViewModel::runPick(QString path)
{
    QPointer<EmojiStoreViewModel> self(this);
    QCoro::Task<std::optional<QString>> scaling = PickedImageScaler::scaleToFile(path, kPictureOutput, clientTempFolder());
    const std::optional<QString> handed = co_await std::move(scaling);
    // A picture that could not be scaled ends the pick quietly, with no message and no change to
    // the store.
    if (!handed)
        co_return;
    QCoro::Task<std::optional<CustomEmojiItem>> adding = EmojiStoreService::addCustomEmojiFromPath(*handed);
    const std::optional<CustomEmojiItem> item = co_await std::move(adding);
    // The store keeps a copy of its own: the scaled file was only on its way there.
    if (*handed != path)
        QFile::remove(*handed);
    // Checked after the temporary file is removed, so that file goes even when adding failed or
    // the page has closed.
    if (!item || !self)
        co_return;
    QCoro::Task<> reload = load();
    co_await std::move(reload);
    // Checked again because the reload was another await; the message comes once the new emoji can
    // be in the list.
    if (self && m_snackBar)
        m_snackBar->show(QStringLiteral("自定义表情已保存"), SnackBarType::success, kSavedBarTime);
}

} // namespace lanmere
