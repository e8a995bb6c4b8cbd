#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

namespace lanmere {

// The fills of message bubbles: the user's own (outgoing) and everybody else's (incoming),
// as 32-bit ARGB; replaced as a whole.
struct BubbleColors
{
    static constexpr quint32 kDefaultOutgoing = 0xFFDDD6FE;
    static constexpr quint32 kDefaultIncoming = 0xFFF5F3FF;
    static constexpr int kDefaultPreset = 10;
    static constexpr int kPresetCount = 20;
    // {outgoing, incoming} of each preset the picker offers; row 10 is the default pair.
    static constexpr std::array<std::array<quint32, 2>, kPresetCount> kPresets{{
        {0xFFEFFEDD, 0xFFFFFFFF}, {0xFFD6EAF8, 0xFFF8F9FA}, {0xFFE8DAEF, 0xFFF5EEF8}, {0xFFD5F5E3, 0xFFF0FFF0},
        {0xFFC7D2FE, 0xFFF1F5F9}, {0xFFA7F3D0, 0xFFF0FDF4}, {0xFFFBCFE8, 0xFFFDF2F8}, {0xFFFDE68A, 0xFFFFFBEB},
        {0xFFFFD5CD, 0xFFFFF5F3}, {0xFFB2F5EA, 0xFFF0FDFA}, {0xFFDDD6FE, 0xFFF5F3FF}, {0xFFFEF3C7, 0xFFFFFBEB},
        {0xFF93C5FD, 0xFFEFF6FF}, {0xFF86EFAC, 0xFFECFDF5}, {0xFFFED7AA, 0xFFFFF7ED}, {0xFFF9A8D4, 0xFFFCE7F3},
        {0xFFF1F5F9, 0xFFFFFFFF}, {0xFFE2E8F0, 0xFFF8FAFC}, {0xFFE7E5E4, 0xFFFAFAF9}, {0xFFD4D4D8, 0xFFF4F4F5},
    }};

    quint32 outgoing = kDefaultOutgoing;
    quint32 incoming = kDefaultIncoming;

    BubbleColors copyWith(std::optional<quint32> newOutgoing = std::nullopt,
                          std::optional<quint32> newIncoming = std::nullopt) const
    {
        return {newOutgoing.value_or(outgoing), newIncoming.value_or(incoming)};
    }

    friend bool operator==(const BubbleColors &, const BubbleColors &) = default;
};

} // namespace lanmere
