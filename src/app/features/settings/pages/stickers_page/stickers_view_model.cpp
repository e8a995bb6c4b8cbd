/*
 * Serves the stickers page from a copy of the sticker settings and the built-in pack list. The
 * settings are loaded once on attach, and the getters read that copy. Each user change edits the
 * copy and then goes through save, which writes the preferences and emits changed so the view
 * reads the lists again. Opening the emoji store is the one action that leaves the settings alone
 * and needs the container.
 */
#include "features/settings/pages/stickers_page/stickers_view_model.h"

#include <QVariantMap>

#include "core/constants/emoji_animations.h"
#include "core/platform/haptics.h"
#include "core/platform/platform.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "features/chat/pages/emoji_store_page/emoji_store_page_opener.h"
#include "features/chat/services/built_in_sticker_packs.h"

namespace lanmere {

namespace {

constexpr int kCustomEmojiTab = 2;

} // namespace

StickersViewModel::StickersViewModel(QObject *parent) : ViewModel(parent) {}

StickersViewModel::~StickersViewModel() = default;

void StickersViewModel::attach(ProviderContainer &)
{
    // Needs no provider, only the platform's preferences. Until this has run, the copy has empty
    // lists and all three switches on.
    m_settings = StickerSettings::load(Platform::preferences());
}

QVariantList StickersViewModel::recentEmojis() const
{
    QVariantList emojis;
    for (const QString &emoji : m_settings.recentEmojis) {
        // An emoji without an animation gets an empty asset path, so its row stays in the list and
        // the indexes still match those tapEmoji expects.
        const std::optional<AnimatedEmoji> animated = EmojiAnimations::findByEmoji(emoji);
        emojis.append(QVariantMap{{QStringLiteral("emoji"), emoji},
                                  {QStringLiteral("asset"), animated ? animated->path() : QString()}});
    }
    return emojis;
}

QVariantList StickersViewModel::packs(bool installed) const
{
    QVariantList rows;
    for (const StickerPack &pack : builtInStickerPacks()) {
        // Walks the built-in packs and not the installed ids, so rows follow the built-in order,
        // and an installed id that is no built-in pack gives no row. The two calls, with true and
        // false, split the built-in packs between them without overlap.
        if (m_settings.installedIds.contains(pack.id) != installed)
            continue;
        rows.append(QVariantMap{{QStringLiteral("packId"), pack.id},
                                {QStringLiteral("name"), pack.name},
                                {QStringLiteral("countText"), QString::number(pack.stickerFiles.size()) + QStringLiteral(" 个贴纸")},
                                {QStringLiteral("previewAsset"), pack.previewPath()},
                                {QStringLiteral("previewEmoji"), pack.previewEmoji},
                                {QStringLiteral("builtIn"), pack.isBuiltIn},
                                {QStringLiteral("installed"), installed}});
    }
    return rows;
}

QVariantList StickersViewModel::installedPacks() const
{
    return packs(true);
}

QVariantList StickersViewModel::availablePacks() const
{
    return packs(false);
}

QString StickersViewModel::installedTitle() const
{
    // Counts the rows shown and not the stored ids: with three ids installed, one of them not
    // built in, the title ends in "(2)".
    return QStringLiteral("已安装 (") + QString::number(packs(true).size()) + u')';
}

QVariant StickersViewModel::texts() const
{
    return trIds({"stickers_emoji", "installed", "discover_more", "recently_used", "available", "all_packs_installed"});
}

void StickersViewModel::tapEmoji(int index)
{
    // The index comes from the view, and QStringList::at requires one within the list; anything
    // else is ignored without a click or a save.
    if (index < 0 || index >= m_settings.recentEmojis.size())
        return;
    Haptics::system().selectionClick();
    m_settings.useEmoji(m_settings.recentEmojis.at(index));
    save();
}

void StickersViewModel::install(const QString &packId)
{
    Haptics::system().mediumImpact();
    m_settings.install(packId);
    save();
}

void StickersViewModel::uninstall(const QString &packId)
{
    Haptics::system().mediumImpact();
    m_settings.uninstall(packId);
    save();
}

void StickersViewModel::setSwitch(const QString &name, bool on)
{
    // The names are those of the settings fields and must match exactly. An unknown name returns
    // before save, so nothing is written and no signal is sent.
    if (name == u"showAnimationOnSend")
        m_settings.showAnimationOnSend = on;
    else if (name == u"autoPlayStickers")
        m_settings.autoPlayStickers = on;
    else if (name == u"emojiSuggestions")
        m_settings.emojiSuggestions = on;
    else
        return;
    save();
}

QStringList StickersViewModel::stickerAssets(const QString &packId) const
{
    QStringList assets;
    for (const StickerPack &pack : builtInStickerPacks()) {
        // An id that no built-in pack has matches nothing and gives an empty list; otherwise the
        // paths keep the order of the pack's files.
        if (pack.id != packId)
            continue;
        for (const QString &file : pack.stickerFiles)
            assets.append(EmojiAnimations::getPath(file));
    }
    return assets;
}

void StickersViewModel::selectionFeedback()
{
    Haptics::system().selectionClick();
}

void StickersViewModel::createStickerPack()
{
    // The router is read from the container, so without one the tap does nothing, and no click is
    // felt.
    if (!container())
        return;
    Haptics::system().selectionClick();
    // Nothing to reload afterwards: the custom emoji are not shown here.
    openEmojiStorePage(*container()->read(appRouterProvider), kCustomEmojiTab);
}

void StickersViewModel::save()
{
    // Writes before the signal, so whoever reads the preferences in answer to it finds the new
    // values.
    m_settings.save(Platform::preferences());
    Q_EMIT changed();
}

} // namespace lanmere
