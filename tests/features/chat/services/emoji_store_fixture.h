#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <chrono>
#include <functional>
#include <optional>

#include "core/platform/preferences.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_config.h"
#include "core/services/api/authed_api_client.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"
#include "features/chat/services/emoji_store_catalog.h"
#include "support/fake_backend.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"
#include "support/scoped_env.h"
#include "support/task_result.h"

namespace lanmere::testing {

// Platform doubles, a fake backend that ApiConfig points at, virtual time, a signed-in session
// client and a home folder of its own (so "custom_emojis" lands in a temporary documents folder).
struct EmojiStoreFixture
{
    static constexpr const char *storePath = "/api/v1/user/emoji-store";
    static constexpr const char *catalogPath = "/api/v1/user/emoji-store/catalog";
    static constexpr const char *uploadPath = "/api/v1/upload/image";

    EmojiStoreFixture()
    {
        ApiConfig::resetForTesting();
        ApiConfig::updateServer(backend.baseUrl());
        EmojiStoreCatalog::resetForTesting();
        clock.setNow(Scheduler::TimePoint(std::chrono::milliseconds(1709287200123))); // 2024-03-01T10:00:00.123Z
        session = std::make_shared<ApiClient>();
        session->setToken(QStringLiteral("emoji-token-") + QString::number(7));
        installSessionApiClient(session);
    }

    ~EmojiStoreFixture()
    {
        EmojiStoreCatalog::resetForTesting();
        ApiConfig::resetForTesting();
    }

    // Runs a task to its end on the event loop, nothing when it did not end within about
    // five real seconds. Virtual time stands still unless a `step` is given: then it moves on
    // by that much after each short real wait (for the client's retry delays).
    template <typename T>
    std::optional<T> run(QCoro::Task<T> task, std::chrono::milliseconds step = {})
    {
        auto result = started(std::move(task));
        if (!waitFor([&] { return result->has_value(); }, step))
            return std::nullopt;
        return std::move(**result);
    }
    bool run(QCoro::Task<> task, std::chrono::milliseconds step = {})
    {
        auto ended = started(std::move(task));
        return waitFor([&] { return ended->has_value(); }, step);
    }
    // Without a step only the work under way runs; with one, virtual time moves on too.
    bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds step)
    {
        if (step.count() > 0)
            return clock.advanceUntil(done, step, 3000);
        return QTest::qWaitFor(done, 5000);
    }

    Preferences &prefs() { return platform.preferences; }
    QString documents() const { return home.filePath(QStringLiteral("Documents")); }
    QString customFolder() const { return QDir(documents()).filePath(QStringLiteral("custom_emojis")); }

    // The JSON bodies of the PUTs the store received, in order.
    QList<boost::json::object> puts() const
    {
        QList<boost::json::object> bodies;
        for (const RecordedRequest &request : backend.requestsTo(QString::fromLatin1(storePath))) {
            if (request.method == "PUT" && request.json && request.json->is_object())
                bodies.append(request.json->get_object());
        }
        return bodies;
    }
    int getCount(const char *path) const
    {
        int count = 0;
        for (const RecordedRequest &request : backend.requestsTo(QString::fromLatin1(path)))
            count += request.method == "GET" ? 1 : 0;
        return count;
    }

    static QString text(const boost::json::value &value) { return json::writeString(value); }

    QTemporaryDir home;
    ScopedEnv homeEnv{"HOME", home.path().toUtf8()};
    FakePlatform platform;
    ManualScheduler clock;
    FakeBackend backend;
    std::shared_ptr<ApiClient> session;
};

} // namespace lanmere::testing
