#pragma once

#include <QByteArray>
#include <QString>

#include <boost/json/value.hpp>

#include <memory>

#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_config.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_write.h"
#include "support/fake_backend.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

namespace lanmere::testing {

// Virtual time, platform doubles, a fake backend that ApiConfig points at and a container of
// our own, whose shared REST client talks to the backend.
struct RestFixture
{
    RestFixture()
    {
        ApiConfig::resetForTesting();
        ApiConfig::updateServer(backend.baseUrl());
        container = std::make_unique<ProviderContainer>(clock);
    }
    ~RestFixture()
    {
        container.reset();
        ApiConfig::resetForTesting();
    }

    // "/api/v1" followed by the path: where the backend sees a request.
    static QString api(const QString &path) { return QStringLiteral("/api/v1") + path; }

    // The body of the only request to `path` as compact JSON in its key order; "<none>"
    // without a body, "<count N>" when not exactly one request arrived.
    QString onlyBodyTo(const QString &path) const
    {
        const QList<RecordedRequest> sent = backend.requestsTo(path);
        if (sent.size() != 1)
            return QStringLiteral("<count %1>").arg(sent.size());
        if (sent[0].body.isEmpty())
            return QStringLiteral("<none>");
        return sent[0].json ? QString::fromStdString(json::write(*sent[0].json)) : QStringLiteral("<not JSON>");
    }

    ManualScheduler clock;
    FakePlatform platform;
    FakeBackend backend;
    std::unique_ptr<ProviderContainer> container;
};

} // namespace lanmere::testing
