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
};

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
    return needle;
}

bool containsFolded(std::string_view text, const Needle &needle)
{
    if (needle.utf8.empty())
        return true;
    if (isAscii(text)) {
        // Folding ASCII text gives ASCII text, so a needle with other letters cannot match.
        if (!needle.ascii)
            return false;
        const auto hit = std::search(text.begin(), text.end(), needle.utf8.begin(), needle.utf8.end(),
                                     [](char a, char b) { return asciiLower(a) == b; });
        return hit != text.end();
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
