#pragma once

#include <QByteArray>
#include <QList>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include "features/moments/models/moment.h"
#include "features/moments/moments_screen.h"
#include "support/png_bytes.h"
#include "support/task_result.h"

namespace lanmere::testing {

// A moment as the feed holds it: "m<n>" by "u2" ("Bo"), with these media and counts.
inline Moment sampleMoment(int n = 1, QStringList media = {}, int likes = 0, int comments = 0, int shares = 0)
{
    Moment moment;
    moment.id = QStringLiteral("m") + QString::number(n);
    moment.userId = QStringLiteral("u2");
    moment.userName = QStringLiteral("Bo");
    moment.content = QStringLiteral("moment ") + QString::number(n);
    moment.contentType = media.isEmpty() ? MomentContentType::text : MomentContentType::image;
    moment.mediaUrls = std::move(media);
    moment.likeCount = likes;
    moment.commentCount = comments;
    moment.shareCount = shares;
    return moment;
}

// `count` picture URLs on the fake backend's host.
inline QStringList pictureUrls(int count)
{
    QStringList urls;
    for (int i = 0; i < count; ++i)
        urls.append(QStringLiteral("https://cdn.example/p%1.jpg").arg(i));
    return urls;
}

// Pictures the fake backend serves under "/uploads/".
inline QStringList servedPictures(ScreenFixture &screen, int count)
{
    QStringList urls;
    const QColor colours[] = {QColor(0x6366F1), QColor(0xF59E0B), QColor(0x10B981), QColor(0xEF4444)};
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("/uploads/p%1.png").arg(i);
        screen.backend.setRoute("GET", path, FakeReply::raw(pngBytes(colours[i % 4], QSize(64, 48)), "image/png"));
        urls.append(path);
    }
    return urls;
}

// A moments page of the module, named "page", under the root view's dialog and bar hosts;
// each input is handed on as given.
struct MomentPagesScreen : MomentsScreen
{
    QQuickItem *loadPage(const QByteArray &type, const QVariantMap &inputs)
    {
        QByteArray qml = "import QtQuick\nimport Lanmere.Kit\nimport Lanmere.Moments\nItem {\n";
        for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
            qml += "    required property var " + it.key().toUtf8() + "\n";
        qml += "    " + type + " {\n        objectName: \"page\"\n        anchors.fill: parent\n";
        for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
            qml += "        " + it.key().toUtf8() + ": parent." + it.key().toUtf8() + "\n";
        qml += "    }\n    DialogLayer { anchors.fill: parent }\n    SnackBarLayer { anchors.fill: parent }\n}\n";
        QQuickItem *root = screen.loadQml(qml, inputs);
        screen.settle();
        return root ? screen.find(QStringLiteral("page")) : nullptr;
    }

    std::shared_ptr<AppRouter> router() { return screen.container.read(appRouterProvider); }
    const PageEntry &topPage() { return router()->pages().constLast(); }

    // Every focusable item is named, and Tab from `first` reaches each of `reached`.
    void checkKeyboardReach(const QString &first, const QStringList &reached)
    {
        QCOMPARE(screen.unnamedFocusables(), QStringList());
        QVERIFY(screen.find(first));
        const QStringList order = screen.tabOrder(screen.find(first));
        for (const QString &name : reached)
            QVERIFY2(order.contains(name), qPrintable(name + QStringLiteral(" not in ") + order.join(u',')));
    }
};

} // namespace lanmere::testing
