/*
 * Applies the theme to one window as soon as it is built, then watches the application's native
 * messages and applies it again when a theme change reaches that window. The QCoreApplication must
 * exist first, and the window must outlive the follower, which holds only a reference.
 */
#include "window_theme_follower.h"

#include <QCoreApplication>
#include <QWindow>

#include <windows.h>

#include "platform/win32_platform.h"

WindowThemeFollower::WindowThemeFollower(QWindow &window) : m_window(window)
{
    lanmere::host::applyWindowTheme(reinterpret_cast<void *>(m_window.winId()));
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowThemeFollower::~WindowThemeFollower()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowThemeFollower::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto *msg = static_cast<const MSG *>(message);
    if (msg->hwnd == reinterpret_cast<HWND>(m_window.winId())
        && lanmere::host::win32::isThemeChangeMessage(msg->message))
        lanmere::host::applyWindowTheme(msg->hwnd);
    return false; // Qt handles the message as well
}
