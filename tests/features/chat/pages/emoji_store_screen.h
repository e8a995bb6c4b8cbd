#pragma once

#include <QDir>
#include <QImage>
#include <QThreadPool>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_config.h"
#include "core/utils/json/json_parse.h"
#include "features/chat/pages/emoji_store_page/emoji_store_view_model.h"
#include "features/chat/services/emoji_store_catalog.h"
#include "support/png_bytes.h"
#include "support/scoped_env.h"
#include "support/screen_fixture.h"
#include "support/task_result.h"

namespace lanmere::testing {

// The emoji store page over the real EmojiStoreService, talking to a fake backend that keeps
// the user's record: a GET gives what the last PUT sent. Pictures land in a temporary
// documents folder; the catalogue is the built-in one unless a test scripts it.
struct EmojiStoreScreen
{
    static constexpr const char *storePath = "/api/v1/user/emoji-store";
    static constexpr const char *catalogPath = "/api/v1/user/emoji-store/catalog";
    static constexpr const char *uploadPath = "/api/v1/upload/image";

    QTemporaryDir home;
    ScopedEnv homeEnv{"HOME", home.path().toUtf8()};
    // A temporary folder of its own, so the client's temp files of one run are its alone.
    bool tempMade = QDir().mkpath(home.filePath(QStringLiteral("tmp")));
    ScopedEnv tempEnv{"TMPDIR", home.filePath(QStringLiteral("tmp")).toUtf8()};
    ScreenFixture screen{QSize(420, 760)};
    boost::json::object record;
    int stamp = 0;
    // How long, on the test's clock, the server takes to give the record: the next GETs take
    // these in turn, the others getDelay.
    std::chrono::milliseconds getDelay{0};
    QList<std::chrono::milliseconds> getDelays;

    // The custom emoji have only their pictures on this backend (under "/uploads/<id>.png"),
    // but for an id starting with "foreign": its path is another device's file, "/etc/passwd", which it
    // does not serve.
    explicit EmojiStoreScreen(const char *installed = R"(["animated_faces", "animated_animals"])",
                              const char *favorites = "[]", const QStringList &customIds = {})
    {
        ApiConfig::resetForTesting();
        ApiConfig::updateServer(screen.backend.baseUrl());
        EmojiStoreCatalog::resetForTesting();
        screen.container.read(apiClientProvider)->setToken(QStringLiteral("store-token"));
        record["installed_pack_ids"] = json::parse(installed)->as_array();
        record["favorite_codes"] = json::parse(favorites)->as_array();
        boost::json::array customs;
        for (const QString &id : customIds) {
            const QString path = QStringLiteral("/uploads/") + id + QStringLiteral(".png");
            screen.backend.setRoute("GET", path, FakeReply::raw(pngBytes(Qt::darkMagenta, QSize(64, 64)), "image/png"));
            boost::json::object item;
            item["id"] = id.toStdString();
            const bool foreign = id.startsWith(QStringLiteral("foreign"));
            item["path"] = foreign ? std::string("/etc/passwd") : (screen.backend.baseUrl() + path).toStdString();
            item["created_at"] = "2024-01-01T00:00:00.000Z";
            customs.push_back(std::move(item));
        }
        record["custom_emojis"] = std::move(customs);
        record["updated_at"] = "2024-03-01T10:00:00.000Z";
        screen.backend.setRoute("GET", QString::fromLatin1(storePath),
                                [this](const RecordedRequest &) {
            return FakeReply::envelope(0, "ok", record).after(getDelays.isEmpty() ? getDelay : getDelays.takeFirst());
        });
        screen.backend.setRoute("PUT", QString::fromLatin1(storePath), [this](const RecordedRequest &request) {
            if (request.json && request.json->is_object()) {
                boost::json::object body = request.json->get_object();
                body.erase("base_updated_at");
                body["updated_at"] = "2024-03-01T10:00:0" + std::to_string(++stamp % 10) + ".000Z";
                record = body;
            }
            boost::json::object answer;
            answer["updated_at"] = record["updated_at"];
            return FakeReply::envelope(0, "ok", answer);
        });
        screen.backend.setRoute("GET", QString::fromLatin1(catalogPath), FakeReply::envelope(0, "ok", *json::parse(R"({"list": []})")));
        screen.backend.setRoute("POST", QString::fromLatin1(uploadPath),
                                FakeReply::envelope(0, "ok", *json::parse(R"({"url":"https://cdn.example/e.png"})")));
    }
    ~EmojiStoreScreen()
    {
        screen.unload();
        EmojiStoreCatalog::resetForTesting();
        ApiConfig::resetForTesting();
    }

    bool open(int initialTab)
    {
        if (!screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("EmojiStorePage"), {{QStringLiteral("initialTab"), initialTab}}))
            return false;
        screen.settle();
        return viewModel() != nullptr;
    }
    EmojiStoreViewModel *viewModel() const
    {
        return screen.page() ? qobject_cast<EmojiStoreViewModel *>(screen.page()->property("viewModel").value<QObject *>())
                             : nullptr;
    }
    void settle() { screen.settle(); }

    // Waits until the custom tab lists `count` emoji, letting pictures be scaled on the way.
    bool waitForCustomEmojis(int count)
    {
        return QTest::qWaitFor(
            [this, count] {
                QThreadPool::globalInstance()->waitForDone(1000);
                screen.settle();
                return viewModel() && viewModel()->customEmojis()->rowCount() == count;
            },
            10000);
    }

    static QImage picture(QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        return image;
    }

    QString customFolder() const { return QDir(home.filePath(QStringLiteral("Documents"))).filePath(QStringLiteral("custom_emojis")); }

    QStringList stored(const char *key) const
    {
        QStringList values;
        const boost::json::value *list = record.if_contains(key);
        if (list && list->is_array()) {
            for (const boost::json::value &value : list->get_array()) {
                if (value.is_string())
                    values.append(QString::fromStdString(std::string(value.get_string())));
                else if (value.is_object())
                    values.append(QString::fromStdString(std::string(value.get_object().at("id").as_string())));
            }
        }
        return values;
    }

    // What the list model shows in `role`, row by row.
    static QStringList column(QAbstractItemModel *model, const char *role)
    {
        const int key = model->roleNames().key(role);
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->index(row, 0).data(key).toString());
        return values;
    }

    bool shows(const QString &objectName) const
    {
        const QQuickItem *item = screen.find(objectName);
        return item && item->isVisible();
    }

    // Presses on the item's centre, moves it by `dy` in small steps and lets go, as a mouse does.
    bool drag(const QString &objectName, int dy)
    {
        QQuickItem *item = screen.find(objectName);
        if (!item)
            return false;
        QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(&screen.window(), Qt::LeftButton, Qt::NoModifier, at);
        const int steps = std::max(4, std::abs(dy) / 8);
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(&screen.window(), at + QPoint(0, dy * step / steps));
        QTest::mouseRelease(&screen.window(), Qt::LeftButton, Qt::NoModifier, at + QPoint(0, dy));
        return true;
    }
};

} // namespace lanmere::testing
