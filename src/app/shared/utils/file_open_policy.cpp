/*
 * Decides by file name whether opening a file needs the user's consent, and then opens it. open()
 * asks mayRunCode() first; a runnable type goes through the dialog, and other types go straight to
 * the launcher. The content is not looked at.
 */
#include "shared/utils/file_open_policy.h"

#include <QFileInfo>
#include <QSet>

#include "shared/utils/url_launcher.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere::file_open_policy {

bool mayRunCode(const QString &fileName)
{
    static const QSet<QString> runnable{
        QStringLiteral("exe"),     QStringLiteral("msi"),   QStringLiteral("bat"),     QStringLiteral("cmd"),
        QStringLiteral("com"),     QStringLiteral("scr"),   QStringLiteral("ps1"),     QStringLiteral("vbs"),
        QStringLiteral("vbe"),     QStringLiteral("js"),    QStringLiteral("jse"),     QStringLiteral("wsf"),
        QStringLiteral("hta"),     QStringLiteral("cpl"),   QStringLiteral("msc"),     QStringLiteral("pif"),
        QStringLiteral("reg"),     QStringLiteral("jar"),   QStringLiteral("lnk"),     QStringLiteral("url"),
        QStringLiteral("desktop"), QStringLiteral("sh"),    QStringLiteral("bash"),    QStringLiteral("run"),
        QStringLiteral("bin"),     QStringLiteral("appimage"), QStringLiteral("py"),   QStringLiteral("pl"),
        QStringLiteral("rb"),      QStringLiteral("command"), QStringLiteral("app"),   QStringLiteral("pkg"),
        QStringLiteral("deb"),     QStringLiteral("rpm"),   QStringLiteral("apk"),     QStringLiteral("dmg"),
    };
    // Only the last extension counts, in lower case: "Setup.EXE" gives "exe" and asks,
    // "notes.tar.gz" gives "gz" and does not.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix.isEmpty() || runnable.contains(suffix);
}

QString failureReason()
{
    return QStringLiteral("没有可打开此文件的应用");
}

QCoro::Task<Outcome> open(std::shared_ptr<AppDialogs> dialogs, UrlLauncher &launcher, QString path)
{
    if (mayRunCode(path)) {
        // Without a dialog there is no way to get consent, so the file stays closed. Types that
        // need no question open even when dialogs is null.
        if (!dialogs)
            co_return Outcome::Declined;
        const QString name = QFileInfo(path).fileName();
        const QString text = QStringLiteral("「") + name + QStringLiteral("」可能包含可执行代码，只打开你信任的人发送的文件。");
        QCoro::Task<int> asking = dialogs->show(QStringLiteral("打开可执行文件？"), text,
                                                {QStringLiteral("取消"), QStringLiteral("打开")});
        const int answer = co_await std::move(asking);
        // The answer is the button's index: 0 is "取消", 1 is "打开". Any other value also declines.
        if (answer != 1)
            co_return Outcome::Declined;
    }
    co_return launcher.openLocalFile(path) ? Outcome::Opened : Outcome::Failed;
}

} // namespace lanmere::file_open_policy
