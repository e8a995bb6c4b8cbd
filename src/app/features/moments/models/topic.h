#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace lanmere {

namespace json {
class JsonFields;
}

// A hot topic the publish page offers.
struct Topic
{
    QString id;
    QString name;
    int postCount = 0;
    bool isHot = false;

    static std::optional<Topic> fromJson(const boost::json::value &json);
    static Topic read(json::JsonFields &fields);

    friend bool operator==(const Topic &, const Topic &) = default;
};

} // namespace lanmere
