#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/i18n/app_localizations.h"
#include "core/i18n/language_notifier.h"
#include "core/ui/state_feed.h"

namespace lanmere {

class ProviderContainer;

namespace view_model_detail {

// Hands the task's result to `onDone` only while `owner` lives.
template<typename T>
QCoro::Task<> deliver(QPointer<QObject> owner, QCoro::Task<T> task, std::function<void(T)> onDone)
{
    T result = co_await std::move(task);
    if (owner && onDone)
        onDone(std::move(result));
}
QCoro::Task<> deliver(QPointer<QObject> owner, QCoro::Task<> task, std::function<void()> onDone);

} // namespace view_model_detail

// Base of every screen's view model. QML creates a view model as a plain element
// (`SplashViewModel { id: model }`) and sets its inputs; once they are set (componentComplete)
// it finds the provider container of the engine that created it and hands it to attach(),
// where the subclass follows its providers, and then signals its read-only properties so the
// view reads them again. A CONSTANT property must therefore hold its value from construction
// on. Created by an engine without a container, it reports a QML warning and stays inert.
// C++ (a unit test, another view model) sets the inputs and then gives the container through
// setContainer(), which attaches at once.
//
// What every screen shares:
// - the page's hooks, fed by AppPage in this order, each once: onInputsReady(),
//   onFirstFrameShown(); then onActivated(), again each time the page is shown anew;
// - `embedded` (a pane of the desktop shell) and close(): pops the page's own route, or asks
//   the shell (closeRequested) when embedded;
// - one status set for the view: `busy`, `error`, `notice` (setBusy(), setError(), setNotice());
// - trId(id): a text of the client's table in the current language; once a view model has
//   read one, a change of language re-emits the change signal of every read-only property;
// - run(task, onDone): awaits a task and hands its result on only while the view model lives;
// - setField(): a filtered text field's setter.
//
//     class SplashViewModel : public lanmere::ViewModel   // qualified: Qt 6.4's type registrar
//     {                                                    // links the QML base only this way
//         Q_OBJECT
//         QML_ELEMENT
//         Q_PROPERTY(QString title READ title NOTIFY changed)
//     public:
//         QString title() const { return trId("tab_chat"); }   // follows the language
//         Q_INVOKABLE void login(const QString &name)
//         {
//             setBusy(true);
//             run(m_auth->login(name), [this](ApiResponse<> reply) {
//                 setBusy(false);
//                 if (!reply.isSuccess())
//                     setError(reply.message());
//             });
//         }
//     protected:
//         void attach(ProviderContainer &container) override; // follow providers (StateFeed)
//         void onFirstFrameShown() override;                   // the first loads
//     };
class ViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(ViewModel)
    QML_UNCREATABLE("the base of the screens' view models")
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY embeddedChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY messageChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY messageChanged)
public:
    explicit ViewModel(QObject *parent = nullptr);
    ~ViewModel() override;

    void classBegin() final;
    void componentComplete() final;

    // Attaches once; a second container is refused.
    void setContainer(ProviderContainer &container);
    // Null until attached (and for good without a container).
    ProviderContainer *container() const { return m_container; }

    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    // Work of the screen is under way.
    bool busy() const { return m_busy; }
    // The screen's one message line: a failure, or else a notice; empty when there is none.
    const QString &error() const { return m_error; }
    const QString &notice() const { return m_notice; }

    // The page's hooks, in this order; one called early runs those before it first. Nothing
    // runs before the view model is attached.
    Q_INVOKABLE void inputsReady();
    Q_INVOKABLE void firstFrameShown();
    // After the first frame, and again each time the page is shown anew.
    Q_INVOKABLE void activated();
    // Closes the page: embedded, asks the shell (closeRequested); routed, pops the page's own
    // route with `result`, and only while it is the top page.
    Q_INVOKABLE void close(const QVariant &result = QVariant());

Q_SIGNALS:
    void embeddedChanged();
    void busyChanged();
    // The error or the notice changed.
    void messageChanged();
    void closeRequested();

protected:
    // Called once, with the container the view model now works against, after the inputs.
    virtual void attach(ProviderContainer &container) = 0;
    virtual void onInputsReady() {}
    virtual void onFirstFrameShown() {}
    virtual void onActivated() {}
    // close() was asked for, before the page goes (or the shell is asked).
    virtual void onClosing() {}
    // After a change of language, once the change signals went out.
    virtual void onLanguageChanged() {}

    // The text of a message id in the container's current language (Simplified Chinese, else
    // the id, where it has none). Not named tr(): Q_OBJECT gives every subclass a static tr()
    // that would hide it.
    QString trId(const char *id) const;
    // The texts of several ids, keyed by id: for a view that shows many of them.
    QVariantMap trIds(std::initializer_list<const char *> ids) const;
    AppLocalizations localizations() const;

    void setBusy(bool busy);
    // Each replaces the message line; an empty text clears it.
    void setError(const QString &text);
    void setNotice(const QString &text);

    // The setter of a text field that keeps only what it takes (`kept` of the `typed` text):
    // true when the kept text changed; a refused text is signalled back so the field shows
    // the kept one again.
    template<typename Self>
    bool setField(QString &field, const QString &typed, const QString &kept, void (Self::*changed)())
    {
        Self *self = static_cast<Self *>(this);
        if (kept != field) {
            field = kept;
            Q_EMIT(self->*changed)();
            return true;
        }
        if (typed != kept)
            Q_EMIT(self->*changed)();
        return false;
    }

    // Runs `task`; `onDone` gets its result only if this view model still lives by then.
    template<typename T, typename OnDone>
    void run(QCoro::Task<T> task, OnDone onDone)
    {
        if constexpr (std::is_void_v<T>)
            view_model_detail::deliver(this, std::move(task), std::function<void()>(std::move(onDone)));
        else
            view_model_detail::deliver<T>(this, std::move(task), std::function<void(T)>(std::move(onDone)));
    }

    // The router's page this view model belongs to, which close() pops: the top page when the
    // inputs are ready, unless the subclass set it (or none) before.
    void setRouteEntry(std::optional<quint64> entry)
    {
        m_routeEntry = entry;
        m_routeEntrySet = true;
    }
    std::optional<quint64> routeEntry() const { return m_routeEntry; }

private:
    enum class Stage { Detached, Attached, InputsReady, Shown };

    void followLanguage() const;
    void retranslate();
    // Emits the change signal of every read-only property once (inputs are left alone).
    void announceReadOnlyProperties();

    ProviderContainer *m_container = nullptr;
    ProviderContainer *m_pending = nullptr; // found in classBegin, attached in componentComplete
    Stage m_stage = Stage::Detached;
    bool m_embedded = false;
    bool m_busy = false;
    QString m_error;
    QString m_notice;
    std::optional<quint64> m_routeEntry;
    bool m_routeEntrySet = false;
    mutable StateFeed<LanguageNotifier> m_language;
};

} // namespace lanmere
