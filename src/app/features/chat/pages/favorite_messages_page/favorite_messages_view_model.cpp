/*
 * Loads an account's favourites into a list of cards and carries out the taps and removals made on
 * them. Both a finished load and a successful removal pass through showEntries(), which rebuilds
 * the cards and announces the change. The user's actions name a row, which cardAt() checks and
 * resolves; work that ends later keeps a copy of the entry instead, since rows can shift
 * meanwhile. The services are fetched in attach(), before these actions can use them.
 */
#include "features/chat/pages/favorite_messages_page/favorite_messages_view_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantList>
#include <QVariantMap>

#include "core/platform/platform.h"
#include "core/state/provider_container.h"
#include "features/chat/services/favorite_message_service.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/utils/url_launcher.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

// The dialog's answer is compared with the place in its button list: 0 is cancel, 1 is delete.
// Reordering the buttons means changing this too.
constexpr int kDeleteButton = 1;
// Passed as the limit for the whole message: the question and the blank line use two, leaving
// three for the preview if the question fits on one.
constexpr int kDialogPreviewLines = 5;

} // namespace

FavoriteMessagesViewModel::FavoriteMessagesViewModel(QObject *parent)
    : ViewModel(parent), m_cards([](const FavoriteCard &card) { return card.key(); }, FavoriteCard::roles())
{
    // The first load starts with the page: until it ends the page shows it loading.
    setBusy(true);
}

FavoriteMessagesViewModel::~FavoriteMessagesViewModel() = default;

void FavoriteMessagesViewModel::attach(ProviderContainer &container)
{
    m_map = *container.read(locationMapProvider);
    m_snackBar = container.read(appSnackBarProvider);
    m_dialogs = container.read(appDialogsProvider);
}

void FavoriteMessagesViewModel::onInputsReady()
{
    loadFavorites();
}

void FavoriteMessagesViewModel::setAccount(const QString &account)
{
    if (account == m_account)
        return;
    // Only stores the value; the next load or removal uses it.
    m_account = account;
    Q_EMIT accountChanged();
}

QString FavoriteMessagesViewModel::title() const
{
    return QStringLiteral("收藏 (") + QString::number(m_cards.rowCount()) + u')';
}

void FavoriteMessagesViewModel::loadFavorites()
{
    if (!container())
        return;
    // Counts running loads so that busy ends with the last: with two started, the first to finish
    // leaves 1 and busy stays on, the second reaches 0 and clears it.
    ++m_loads;
    setBusy(true);
    run(FavoriteMessageService::loadFavorites(m_account), [this](QList<FavoriteMessageEntry> entries) {
        showEntries(entries);
        if (--m_loads == 0)
            setBusy(false);
    });
}

void FavoriteMessagesViewModel::handleItemTap(int row)
{
    const FavoriteCard *card = cardAt(row);
    if (!card)
        return;
    if (card->hasMap()) {
        // A failed launch goes unreported.
        Platform::urlLauncher().openWebUrl(
            m_map.webMapUrl(*card->entry.locationLatitude, *card->entry.locationLongitude));
        return;
    }
    const QString text = card->entry.previewText().trimmed();
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    m_snackBar->success(QStringLiteral("已复制收藏内容"));
}

void FavoriteMessagesViewModel::confirmRemoveFavorite(int row)
{
    const FavoriteCard *card = cardAt(row);
    if (!card || !m_dialogs)
        return;
    // Copied because the card pointer leads into the list, which a load may replace while the
    // dialog is open.
    const FavoriteMessageEntry entry = card->entry;
    const QString preview = entry.previewText().trimmed();
    QString message = QStringLiteral("确定删除这条收藏吗？");
    if (!preview.isEmpty())
        message += QStringLiteral("\n\n") + preview;
    const int dialog = m_dialogs->open(
        kAppDialogComponent, {{QStringLiteral("title"), QStringLiteral("删除收藏")},
                  {QStringLiteral("message"), message},
                  {QStringLiteral("messageMaximumLineCount"), kDialogPreviewLines},
                  {QStringLiteral("buttons"), QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "favoriteRemoveCancel"),
                                                           appDialogButton(QStringLiteral("删除"), "destructive", "favoriteRemoveConfirm")}}});
    // With no dialog there is no answer to wait for, so nothing is removed.
    if (dialog == 0)
        return;
    run(m_dialogs->result(dialog), [this, entry](int answer) {
        if (answer == kDeleteButton)
            remove(entry);
    });
}

void FavoriteMessagesViewModel::removeFavorite(int row)
{
    if (const FavoriteCard *card = cardAt(row))
        remove(card->entry);
}

// The pointer is good only until the cards are next replaced; a row out of range gives null, which
// callers must check.
const FavoriteCard *FavoriteMessagesViewModel::cardAt(int row) const
{
    if (!container() || row < 0 || row >= m_cards.rowCount())
        return nullptr;
    return &m_cards.items().at(row);
}

void FavoriteMessagesViewModel::showEntries(const QList<FavoriteMessageEntry> &entries)
{
    QList<FavoriteCard> cards;
    cards.reserve(entries.size());
    for (const FavoriteMessageEntry &entry : entries)
        cards.append(FavoriteCard::of(entry, m_map));
    m_cards.setItems(std::move(cards));
    // Sent after the new cards are in place, because the title and the empty state both read the
    // row count.
    Q_EMIT favoritesChanged();
}

void FavoriteMessagesViewModel::remove(const FavoriteMessageEntry &entry)
{
    run(FavoriteMessageService::removeFavorite(m_account, entry), [this, entry](bool stored) {
        if (!stored) {
            // Saying it left the favourites would be untrue: it comes back with the next load.
            m_snackBar->error(QStringLiteral("移出收藏失败"));
            // The key uses only the chat and message ids, so a temporary card without a map
            // address is enough.
            Q_EMIT removeFailed(FavoriteCard{entry, {}}.key());
            return;
        }
        // Filters the list as it is now, not as it was when the removal began, and drops every
        // card sharing the entry's dedupe key.
        QList<FavoriteMessageEntry> kept;
        for (const FavoriteCard &card : m_cards.items()) {
            if (card.entry.dedupeKey() != entry.dedupeKey())
                kept.append(card.entry);
        }
        showEntries(kept);
        m_snackBar->success(QStringLiteral("已移出收藏"));
    });
}

} // namespace lanmere
