#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/ui/view_model.h"
#include "features/settings/pages/stickers_page/sticker_settings.h"

namespace lanmere {

// The stickers page: recent emojis, the built-in packs installed and not, the three sticker
// switches, and the way to the custom-emoji tab of the emoji store. Read from the preferences
// once when the page opens and written at every change; changes made elsewhere meanwhile show
// the next time it opens.
class StickersViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Per recent emoji {emoji, asset}; asset is empty for an emoji without an animation.
    Q_PROPERTY(QVariantList recentEmojis READ recentEmojis NOTIFY changed)
    // Built-in packs, in their list order, {packId, name, countText, previewAsset,
    // previewEmoji, builtIn, installed}.
    Q_PROPERTY(QVariantList installedPacks READ installedPacks NOTIFY changed)
    Q_PROPERTY(QVariantList availablePacks READ availablePacks NOTIFY changed)
    // "已安装 (" + the number of installed built-in packs + ")".
    Q_PROPERTY(QString installedTitle READ installedTitle NOTIFY changed)
    Q_PROPERTY(bool showAnimationOnSend READ showAnimationOnSend NOTIFY changed)
    Q_PROPERTY(bool autoPlayStickers READ autoPlayStickers NOTIFY changed)
    Q_PROPERTY(bool emojiSuggestions READ emojiSuggestions NOTIFY changed)
    // The page's own texts in the current language, by key ("installed", "available", …).
    Q_PROPERTY(QVariant texts READ texts NOTIFY changed)
public:
    explicit StickersViewModel(QObject *parent = nullptr);
    ~StickersViewModel() override;

    QVariantList recentEmojis() const;
    QVariantList installedPacks() const;
    QVariantList availablePacks() const;
    QString installedTitle() const;
    bool showAnimationOnSend() const { return m_settings.showAnimationOnSend; }
    bool autoPlayStickers() const { return m_settings.autoPlayStickers; }
    bool emojiSuggestions() const { return m_settings.emojiSuggestions; }
    QVariant texts() const;
    const StickerSettings &settings() const { return m_settings; }

    Q_INVOKABLE void tapEmoji(int index);
    Q_INVOKABLE void install(const QString &packId);
    Q_INVOKABLE void uninstall(const QString &packId);
    // "showAnimationOnSend", "autoPlayStickers" or "emojiSuggestions".
    Q_INVOKABLE void setSwitch(const QString &name, bool on);
    // The sticker animations of a pack, for its detail grid.
    Q_INVOKABLE QStringList stickerAssets(const QString &packId) const;
    // A sheet or a sticker was touched.
    Q_INVOKABLE void selectionFeedback();
    // The emoji store's custom-emoji tab, pushed over this page.
    Q_INVOKABLE void createStickerPack();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    QVariantList packs(bool installed) const;
    void save();

    StickerSettings m_settings;
};

} // namespace lanmere
