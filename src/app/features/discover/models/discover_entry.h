#pragma once

#include <QColor>
#include <QString>

#include <optional>

#include <boost/json/fwd.hpp>

namespace lanmere {

// One link of the discover tab, as the server manages it.
struct DiscoverEntry
{
    static const QString kFallbackTitle; // "发现入口"

    QString id; // "id", else the trimmed title (before the fallback)
    QString title; // trimmed; the fallback title when empty
    QString url; // trimmed
    std::optional<QString> iconUrl; // absolute, absent when empty
    QColor color; // one of five accents, picked by the id: the same on every run

    static DiscoverEntry fromJson(const boost::json::object &object);

    friend bool operator==(const DiscoverEntry &, const DiscoverEntry &) = default;
};

} // namespace lanmere
