#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace lanmere::testing {

// Pins the process's local time zone for one scope, so local-time conversions do not
// depend on the machine running the test.
class ZoneScope
{
public:
    explicit ZoneScope(const QByteArray &zone = "Asia/Shanghai")
        : m_previous(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_hadZone)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZoneScope(const ZoneScope &) = delete;
    ZoneScope &operator=(const ZoneScope &) = delete;

private:
    QByteArray m_previous;
    bool m_hadZone;
};

} // namespace lanmere::testing
