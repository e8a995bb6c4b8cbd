#pragma once

#include "core/platform/system_color_scheme.h"

namespace lanmere::testing {

// The desktop's colour scheme as the test sets it (light until told otherwise).
class FakeColorScheme final : public SystemColorScheme
{
public:
    bool prefersDark() const override { return m_dark; }
    void setDark(bool dark)
    {
        m_dark = dark;
        Q_EMIT changed();
    }

private:
    bool m_dark = false;
};

} // namespace lanmere::testing
