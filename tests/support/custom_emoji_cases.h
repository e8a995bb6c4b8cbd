#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTest>

#include <boost/json/object.hpp>

namespace lanmere::testing {

// Custom emoji records as the server may hand them over, for every view that shows or sends
// one (the panel's tiles, the store's cards), so all follow one rule: where the picture is
// loaded from, and what picking it hands on ("" for nothing). In the texts, "local:" + a name
// is made a real picture inside the custom emoji folder, "<server>" is the fake backend (it
// serves "/media/e.png" only) and "<folder>" the custom emoji folder.
struct CustomEmojiCase
{
    QString path;
    QString remote;

    static void addColumns()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("pictureShows");
    }
    static void addRows()
    {
        QTest::newRow("local copy") << "local:emoji_1.png" << "<server>/media/e.png"
                                    << "__custom_emoji__:<folder>/emoji_1.png" << true;
        QTest::newRow("remote only") << "<server>/media/e.png" << "<server>/media/e.png"
                                     << "__custom_emoji_url__:<server>/media/e.png" << true;
        QTest::newRow("another device's path, with its upload")
            << "/home/other/Documents/custom_emojis/e.png" << "<server>/media/e.png"
            << "__custom_emoji_url__:<server>/media/e.png" << true;
        // A media reference the server resolves: shown, yet nothing a peer could load is sent.
        QTest::newRow("a server media reference") << "/media/e.png" << "" << "" << true;
        QTest::newRow("a system file, no upload") << "/etc/passwd" << "" << "" << false;
        QTest::newRow("out of the folder by ..") << "local:../../.bashrc" << "" << "" << false;
    }

    static QString resolved(QString text, const QString &server, const QString &folder)
    {
        return text.replace(QStringLiteral("<server>"), server).replace(QStringLiteral("<folder>"), folder);
    }

    // The record with id "c1", its "local:" picture made on the way; empty when that failed.
    boost::json::object record(const QString &server, const QString &folder) const
    {
        QString local = resolved(path, server, folder);
        if (local.startsWith(QStringLiteral("local:"))) {
            local = folder + u'/' + local.mid(6);
            if (!QDir().mkpath(folder) || !QImage(QSize(64, 64), QImage::Format_RGB32).save(local, "PNG"))
                return {};
        }
        boost::json::object item{{"id", "c1"}, {"path", local.toStdString()}, {"created_at", "2024-03-01T10:00:00Z"}};
        if (!remote.isEmpty())
            item["remote_url"] = resolved(remote, server, folder).toStdString();
        return item;
    }

    // A captured log that warns of failed pictures of that view, and of nothing else from the
    // views.
    static bool onlyPictureFailures(const QStringList &lines, const QString &view)
    {
        bool failed = false;
        for (const QString &line : lines) {
            if (!line.contains(QStringLiteral("qrc:")))
                continue;
            if (!line.contains(view) || !line.contains(QStringLiteral("Not Found"))) {
                qWarning("unexpected: %s", qPrintable(line));
                return false;
            }
            failed = true;
        }
        return failed;
    }
};

} // namespace lanmere::testing
