#pragma once

#include <QByteArray>
#include <QString>
#include <QtTest>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string>

#include "core/services/api/api_config.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"
#include "core/utils/timestamp.h"
#include "support/manual_scheduler.h"
#include "support/zone_scope.h"

namespace lanmere::testing {

inline const QString kRecordServer = QStringLiteral("https://im.example.com");
// The manual clock's start (2026-03-01T08:00:00Z) in Shanghai time: what "now" reads as.
inline const QString kNowLocal = QStringLiteral("2026-03-01T16:00:00.000");

// What every record test runs under: Shanghai time, a clock standing still, and a known
// server for media references.
struct RecordFixture
{
    RecordFixture()
    {
        ApiConfig::resetForTesting();
        ApiConfig::updateServer(kRecordServer);
    }
    ~RecordFixture() { ApiConfig::resetForTesting(); }

    ZoneScope zone;
    ManualScheduler clock;
};

inline boost::json::value parsedJson(const QByteArray &text)
{
    std::optional<boost::json::value> value = json::parseBytes(text);
    if (!value)
        qFatal("test input is not JSON: %s", text.constData());
    return std::move(*value);
}

inline QString jsonText(const boost::json::value &value)
{
    return QString::fromStdString(json::write(value));
}

// `base` with the members of the object `changed` put in (replaced in place, or added), as
// JSON text: the expected output of a writer when only some fields differ.
inline QString withChanges(boost::json::object base, const QByteArray &changed)
{
    const boost::json::value fields = parsedJson(changed);
    for (const auto &[key, value] : fields.as_object())
        base[key] = value;
    return jsonText(base);
}

inline QString shown(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("<absent>");
}

inline QString shown(const std::optional<Timestamp> &time)
{
    return time ? QString::fromStdString(time->toIso8601()) : QStringLiteral("<absent>");
}

inline QString shown(const Timestamp &time)
{
    return QString::fromStdString(time.toIso8601());
}

} // namespace lanmere::testing
