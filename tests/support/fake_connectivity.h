#pragma once

#include "core/platform/connectivity.h"

namespace lanmere::testing {

// Connectivity the test sets; starts online over Wi-Fi.
class FakeConnectivity final : public Connectivity
{
    Q_OBJECT
public:
    explicit FakeConnectivity(Kind kind = Kind::Wifi, QObject *parent = nullptr)
        : Connectivity(parent), m_kind(kind)
    {
    }

    Kind kind() const override { return m_kind; }

    // Signals like the real one: only when the kind changes.
    void setKind(Kind kind)
    {
        if (kind == m_kind)
            return;
        m_kind = kind;
        Q_EMIT changed(kind);
    }

private:
    Kind m_kind;
};

} // namespace lanmere::testing
