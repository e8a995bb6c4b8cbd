#pragma once

#include <QAbstractNativeEventFilter>

class QWindow;

// Windows: the window's title bar follows the user's app theme, set once now and again each
// time the user's colours change. Built only by a Windows Qt toolchain.
class WindowThemeFollower final : public QAbstractNativeEventFilter
{
public:
    explicit WindowThemeFollower(QWindow &window);
    ~WindowThemeFollower() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWindow &m_window;
};
