/*
 * Turns a sticker URL into a local file for the view that sets it. A load starts when the
 * component is complete, or when the URL changes after that; it first asks the store for a kept
 * file and otherwise awaits a fetch. Results go through one function that signals changes, and a
 * generation counter discards fetches overtaken by a newer load.
 */
#include "features/chat/widgets/message_bubble/sticker_animation_loader.h"

#include <QPointer>

#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/services/sticker_animation_store.h"

namespace lanmere {

StickerAnimationLoader::StickerAnimationLoader(QObject *parent) : QObject(parent) {}

void StickerAnimationLoader::setUrl(const QUrl &url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
    // Before completion the URL is only stored; componentComplete() then loads it once.
    if (m_complete)
        load();
}

void StickerAnimationLoader::componentComplete()
{
    m_complete = true;
    load();
}

void StickerAnimationLoader::load()
{
    // Makes a fetch still under way stale, even when the new URL is empty.
    ++m_generation;
    settle(QUrl(), false);
    ProviderContainer *container = m_url.isEmpty() ? nullptr : requireContainer(this, "StickerAnimationLoader");
    if (!container) {
        settle(QUrl(), true);
        return;
    }
    const std::shared_ptr<StickerAnimationStore> store = container->read(stickerAnimationStoreProvider);
    if (const std::optional<QString> kept = store->kept(m_url)) {
        settle(QUrl::fromLocalFile(*kept), false);
        return;
    }
    startDetached(fetch(store, m_url));
}

QCoro::Task<> StickerAnimationLoader::fetch(std::shared_ptr<StickerAnimationStore> store, QUrl url)
{
    const QPointer<StickerAnimationLoader> self(this);
    // Copied before the await, as a later load() changes the member.
    const quint64 generation = m_generation;
    QCoro::Task<std::optional<QString>> loading = store->load(url);
    const std::optional<QString> file = co_await std::move(loading);
    // A view gone, or given another sticker meanwhile, takes nothing from this one.
    if (!self || generation != m_generation)
        co_return;
    settle(file ? QUrl::fromLocalFile(*file) : QUrl(), !file);
}

void StickerAnimationLoader::settle(const QUrl &file, bool failed)
{
    if (file == m_file && failed == m_failed)
        return;
    m_file = file;
    m_failed = failed;
    emit stateChanged();
}

} // namespace lanmere
