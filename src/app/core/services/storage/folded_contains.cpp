#include "core/services/storage/folded_contains.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include "core/services/storage/libsqlite.h"

namespace lanmere {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The folded needle, decoded once per statement and kept by SQLite beside it.
struct Needle
{
    std::string utf8;
    QString folded;
    bool ascii = true;
    // Every character of it is matched by itself alone, up to ASCII's case: its bytes can be
    // looked for in the stored text as they are, with no decoding.
    bool bytewise = true;
    // Holds a 'k' or an 's', which the Kelvin sign and the long s also fold to.
    bool foldedIntoFromOutsideAscii = false;
};

// The scripts without case: nothing else folds to one of their characters. Latin, Greek,
// Cyrillic and the other cased scripts, and the full-width Latin letters, are not here.
bool isCaseless(char32_t c)
{
    return (c >= 0x3000 && c <= 0x30FF)        // CJK punctuation, kana
        || (c >= 0x3400 && c <= 0x4DBF)        // CJK extension A
        || (c >= 0x4E00 && c <= 0x9FFF)        // CJK unified ideographs
        || (c >= 0xAC00 && c <= 0xD7A3)        // Hangul syllables
        || (c >= 0xF900 && c <= 0xFAFF)        // CJK compatibility ideographs
        || (c >= 0xFF01 && c <= 0xFF20)        // full-width punctuation and digits
        || (c >= 0x1F000 && c <= 0x1FAFF)      // emoji and symbols
        || (c >= 0x20000 && c <= 0x3FFFF);     // CJK extensions B and later
}

// The UTF-8 of the two characters outside ASCII that fold into it: the Kelvin sign and the
// long s.
constexpr std::string_view kKelvinSign = "\xE2\x84\xAA";
constexpr std::string_view kLongS = "\xC5\xBF";

void deleteNeedle(void *needle)
{
    delete static_cast<Needle *>(needle);
}

std::string_view textArgument(sqlite3_value *value)
{
    const LibSqlite &sqlite = *LibSqlite::get();
    const auto *text = reinterpret_cast<const char *>(sqlite.sqlite3_value_text(value));
    if (!text)
        return {};
    return std::string_view(text, std::size_t(sqlite.sqlite3_value_bytes(value)));
}

Needle makeNeedle(std::string_view text)
{
    Needle needle;
    needle.folded = QString::fromUtf8(text.data(), qsizetype(text.size())).toCaseFolded();
    const QByteArray utf8 = needle.folded.toUtf8();
    needle.utf8.assign(utf8.constData(), std::size_t(utf8.size()));
    needle.ascii = isAscii(needle.utf8);
    for (const char32_t c : needle.folded.toUcs4()) {
        if (c < 0x80)
            needle.foldedIntoFromOutsideAscii = needle.foldedIntoFromOutsideAscii || c == U'k' || c == U's';
        else if (!isCaseless(c))
            needle.bytewise = false;
    }
    return needle;
}

// Bytes compared with ASCII's capitals folded: UTF-8 keeps every byte of a character outside
// ASCII above 0x7F, so those compare as they are.
bool containsAsciiFolded(std::string_view text, std::string_view needle)
{
    const auto hit = std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                                 [](char a, char b) { return asciiLower(a) == b; });
    return hit != text.end();
}

bool containsFolded(std::string_view text, const Needle &needle)
{
    if (needle.utf8.empty())
        return true;
    if (isAscii(text)) {
        // Folding ASCII text gives ASCII text, so a needle with other letters cannot match.
        return needle.ascii && containsAsciiFolded(text, needle.utf8);
    }
    // Most stored texts hold Chinese, and decoding each one took half the time of a search
    // through every message.
    if (needle.bytewise) {
        if (containsAsciiFolded(text, needle.utf8))
            return true;
        const bool foldsIntoNeedle = needle.foldedIntoFromOutsideAscii
            && (text.find(kKelvinSign) != std::string_view::npos || text.find(kLongS) != std::string_view::npos);
        if (!foldsIntoNeedle)
            return false;
    }
    // Decoded into a buffer the thread keeps and compared folding as it goes (the same simple
    // folding as toCaseFolded()): a scan of every stored message allocates nothing per row.
    thread_local std::vector<char16_t> decoded;
    decoded.resize(text.size()); // UTF-16 never needs more units than UTF-8 has bytes
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QChar *end = decoder.appendToBuffer(reinterpret_cast<QChar *>(decoded.data()),
                                              QByteArrayView(text.data(), qsizetype(text.size())));
    const QStringView view(decoded.data(), end - reinterpret_cast<const QChar *>(decoded.data()));
    return view.contains(QStringView(needle.folded), Qt::CaseInsensitive);
}

void foldedContains(sqlite3_context *context, int, sqlite3_value **argv)
{
    const LibSqlite &sqlite = *LibSqlite::get();
    const std::string_view text = textArgument(argv[0]);
    if (const auto *cached = static_cast<const Needle *>(sqlite.sqlite3_get_auxdata(context, 1))) {
        sqlite.sqlite3_result_int(context, containsFolded(text, *cached) ? 1 : 0);
        return;
    }
    auto needle = std::make_unique<Needle>(makeNeedle(textArgument(argv[1])));
    sqlite.sqlite3_result_int(context, containsFolded(text, *needle) ? 1 : 0);
    // Kept beside the statement while the needle stays bound; SQLite frees it.
    sqlite.sqlite3_set_auxdata(context, 1, needle.release(), deleteNeedle);
}

} // namespace

bool registerFoldedContains(sqlite3 *handle)
{
    if (!handle)
        return false;
    return LibSqlite::get()->sqlite3_create_function_v2(handle, "lm_folded_contains", 2,
                                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldedContains,
                                                        nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace lanmere
