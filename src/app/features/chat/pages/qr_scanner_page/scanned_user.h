#pragma once

#include <QString>
#include <QtQmlIntegration>

#include <boost/json/fwd.hpp>

namespace lanmere {

// The user behind a scanned user code, as the user sheet shows it. Server text, shown as
// plain text.
struct ScannedUser
{
    Q_GADGET
    QML_VALUE_TYPE(scannedUser)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(QString bio MEMBER bio)
    Q_PROPERTY(QString usernameLine READ usernameLine)
    Q_PROPERTY(QString initial READ initial)

public:
    QString id;       // "" when absent
    QString name;     // "nickname", else "username", else "用户"
    QString username; // empty when absent
    QString avatar;   // the full media URL; empty when there is none
    QString bio;      // empty when absent

    // Any value reads in its text form (a numeric id as its digits); nothing fails.
    static ScannedUser fromJson(const boost::json::value &data);

    // "@" + username, or empty.
    QString usernameLine() const;
    // The avatar's letter without a picture: the name's first character, else "U".
    QString initial() const;

    friend bool operator==(const ScannedUser &, const ScannedUser &) = default;
};

} // namespace lanmere
