/*
 * Turns argv into strings that are all valid UTF-8. utf8Arguments() skips the program path and
 * puts an empty string in place of an argument that isValidUtf8() refuses, so the others keep
 * their positions.
 */
#include "host_platform.h"

#include <string_view>

namespace lanmere::host {

namespace {

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        // These bounds apply to the second byte only; later ones may be anything from 80 to BF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0 a second byte below A0 would be overlong; after ED one above 9F would make
            // a surrogate.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F0 needs at least 90 to reach U+10000, F4 at most 8F to stay within U+10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            // Stray continuation bytes, C0, C1 and F5 upwards end here.
            return false;
        }
        // A sequence cut off by the end, such as E2 82 with two of three bytes, fails before the
        // loop could read past the text.
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace

std::vector<std::string> utf8Arguments(int argc, char **argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        arguments.emplace_back(isValidUtf8(argument) ? argument : std::string_view());
    }
    return arguments;
}

} // namespace lanmere::host
