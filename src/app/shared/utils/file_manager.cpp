/*
 * Reveals a file in the system's file manager. Windows starts Explorer directly; elsewhere a D-Bus
 * call asks for the file to be selected, and if there is no bus or no good reply, the containing
 * folder is opened instead.
 */
#include "shared/utils/file_manager.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <QCoroDBusPendingCall>

#include "core/platform/session_bus.h"

namespace lanmere {

namespace {

constexpr int kBusCallLimitMs = 3000;

} // namespace

FileManager::~FileManager() = default;

QCoro::Task<bool> DesktopFileManager::showItem(QString path)
{
    const QFileInfo info(path);
    if (!info.exists())
        co_return false;
#ifdef Q_OS_WIN
    co_return QProcess::startDetached(QStringLiteral("explorer"),
                                      {QStringLiteral("/select,"), QDir::toNativeSeparators(info.absoluteFilePath())});
#else
    QDBusConnection bus = sessionBusIfConfigured();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        // The service expects URIs, fully encoded: "a b.txt" travels as "a%20b.txt".
        call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();
        // After three seconds without an answer the call ends in an error reply, which leads to
        // the folder fallback below.
        QDBusPendingCall pending = bus.asyncCall(call, kBusCallLimitMs);
        const QDBusMessage reply = co_await pending;
        if (reply.type() == QDBusMessage::ReplyMessage)
            co_return true;
    }
    co_return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
#endif
}

} // namespace lanmere
