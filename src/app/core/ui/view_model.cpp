/*
 * Moves a view model forward through its stages, Detached, Attached, InputsReady and Shown, and
 * runs the subclass hook that belongs to each step. QML enters through classBegin() and
 * componentComplete(), C++ through setContainer(); the page's calls then drive the later stages.
 * Texts, status and closing build on the container kept here.
 */
#include "core/ui/view_model.h"

#include <QMetaMethod>
#include <QSet>

#include "core/i18n/language_provider.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"

namespace lanmere {

namespace view_model_detail {

QCoro::Task<> deliver(QPointer<QObject> owner, QCoro::Task<> task, std::function<void()> onDone)
{
    // The owner may be destroyed during this wait; the QPointer is then null and the result is
    // dropped.
    co_await std::move(task);
    if (owner && onDone)
        onDone();
}

} // namespace view_model_detail

ViewModel::ViewModel(QObject *parent) : QObject(parent) {}

ViewModel::~ViewModel() = default;

void ViewModel::classBegin()
{
    // Only remembered here, because the inputs are not set yet and attach() may read them.
    m_pending = requireContainer(this, metaObject()->className());
}

void ViewModel::componentComplete()
{
    ProviderContainer *found = std::exchange(m_pending, nullptr);
    if (!found)
        return;
    setContainer(*found);
    // The view's bindings read this view model before it had its container: again now.
    announceReadOnlyProperties();
}

void ViewModel::setContainer(ProviderContainer &container)
{
    if (m_container) {
        if (m_container != &container)
            qWarning("%s: already attached to another provider container", metaObject()->className());
        return;
    }
    // Container and stage are set before attach(), so the subclass can already use container() and
    // trId() in it.
    m_container = &container;
    m_stage = Stage::Attached;
    attach(container);
}

void ViewModel::setEmbedded(bool embedded)
{
    if (embedded == m_embedded)
        return;
    m_embedded = embedded;
    Q_EMIT embeddedChanged();
}

void ViewModel::inputsReady()
{
    if (m_stage != Stage::Attached)
        return;
    // Raised before the hook, so a nested call returns at the check above instead of running it
    // twice.
    m_stage = Stage::InputsReady;
    // A routed page is made as the router's top page (pushed, or uncovered by a pop).
    if (!m_embedded && !m_routeEntrySet && m_container->contains(appRouterProvider)) {
        const QList<PageEntry> &pages = m_container->read(appRouterProvider)->pages();
        if (!pages.isEmpty())
            setRouteEntry(pages.constLast().id);
    }
    onInputsReady();
}

void ViewModel::firstFrameShown()
{
    // Catches up if the page skipped this step; while detached it does nothing and the next check
    // returns.
    inputsReady();
    if (m_stage != Stage::InputsReady)
        return;
    m_stage = Stage::Shown;
    onFirstFrameShown();
}

void ViewModel::activated()
{
    // A call before the first frame is dropped, not kept for later.
    if (m_stage == Stage::Shown)
        onActivated();
}

void ViewModel::close(const QVariant &result)
{
    // Runs on every call, even when no route is popped afterwards.
    onClosing();
    if (m_embedded) {
        Q_EMIT closeRequested();
        return;
    }
    if (!m_container || !m_routeEntry)
        return;
    const std::shared_ptr<AppRouter> router = m_container->read(appRouterProvider);
    // Only this page's own route leaves, however often it is asked to.
    if (!router->pages().isEmpty() && router->pages().constLast().id == *m_routeEntry)
        router->pop(result);
}

void ViewModel::followLanguage() const
{
    // Starts on the first text read, often from a const getter, hence the mutable feed and the
    // const_cast.
    if (m_language.isFollowing() || !m_container)
        return;
    auto *self = const_cast<ViewModel *>(this);
    m_language.follow(*m_container, languageProvider, self, [self] { self->retranslate(); });
}

QString ViewModel::trId(const char *id) const
{
    return localizations().get(QString::fromLatin1(id));
}

QVariantMap ViewModel::trIds(std::initializer_list<const char *> ids) const
{
    QVariantMap texts;
    for (const char *id : ids)
        texts.insert(QString::fromLatin1(id), trId(id));
    return texts;
}

AppLocalizations ViewModel::localizations() const
{
    followLanguage();
    const std::shared_ptr<LanguageNotifier> language = m_language.get();
    // Before a container is attached there is no notifier, and texts come out in Simplified
    // Chinese.
    return AppLocalizations(language ? language->state() : AppLanguage(AppLanguage::zhCN));
}

void ViewModel::retranslate()
{
    // The texts of the read-only properties are read again; inputs keep what they were given.
    announceReadOnlyProperties();
    onLanguageChanged();
}

void ViewModel::announceReadOnlyProperties()
{
    const QMetaObject *meta = metaObject();
    // Properties can share a signal: error and notice both use messageChanged, which goes out
    // once.
    QSet<int> emitted;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isWritable() || property.isConstant() || !property.hasNotifySignal())
            continue;
        const QMetaMethod signal = property.notifySignal();
        // A signal with parameters is skipped, as there is no value here to pass.
        if (signal.parameterCount() == 0 && !emitted.contains(signal.methodIndex())) {
            emitted.insert(signal.methodIndex());
            signal.invoke(this, Qt::DirectConnection);
        }
    }
}

void ViewModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void ViewModel::setError(const QString &text)
{
    // The notice counts too: setError() with an empty text while a notice shows must still clear
    // it.
    if (text == m_error && m_notice.isEmpty())
        return;
    m_error = text;
    m_notice.clear();
    Q_EMIT messageChanged();
}

void ViewModel::setNotice(const QString &text)
{
    if (text == m_notice && m_error.isEmpty())
        return;
    m_notice = text;
    m_error.clear();
    Q_EMIT messageChanged();
}

} // namespace lanmere
