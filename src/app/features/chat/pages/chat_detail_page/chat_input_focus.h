#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "core/utils/scheduler.h"

namespace lanmere {

// The composer's keyboard focus as its field reports it, and the page's requests to move it:
// the composer takes it after a send or a mention; a scroll of the message list gives it up,
// at once when a scroll starts and 300 ms after the latest scroll step otherwise.
class ChatInputFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    Q_PROPERTY(bool hasFocus READ hasFocus WRITE setHasFocus NOTIFY hasFocusChanged)
public:
    static constexpr Scheduler::Duration kScrollUnfocusDelay{300};

    ChatInputFocus(Scheduler &scheduler, std::function<bool()> mounted, QObject *parent = nullptr);

    bool hasFocus() const { return m_hasFocus; }
    // From the field.
    void setHasFocus(bool focused);

    void requestFocus();
    // Nothing when it has no focus.
    void unfocus();

    // The message list began to scroll.
    Q_INVOKABLE void onScrollStarted();
    // The message list moved a step.
    Q_INVOKABLE void onScrolled();
    void cancelTimers() { _scrollUnfocusTimer.cancel(); }

Q_SIGNALS:
    void hasFocusChanged();
    // For the field.
    void focusRequested();
    void unfocusRequested();

private:
    std::function<bool()> m_mounted;
    SingleTimer _scrollUnfocusTimer;
    bool m_hasFocus = false;
};

} // namespace lanmere
