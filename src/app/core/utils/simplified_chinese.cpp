/*
 * Converts text through an OpenCC handle that convert() opens on demand by way of isAvailable(),
 * falling back to the input text when the handle or the conversion fails.
 */
#include "core/utils/simplified_chinese.h"

#include <QByteArray>

#include <opencc/opencc.h>

#include "core/platform/late_bound_library.h"

namespace lanmere {

namespace {

#define LANMERE_LIBOPENCC_FUNCTIONS(X) X(opencc_open) X(opencc_close) X(opencc_convert_utf8) X(opencc_convert_utf8_free)
LANMERE_LATE_BOUND_TABLE(LibOpencc, "libopencc.so.1.1", "Search leaves traditional Chinese unconverted",
                         LANMERE_LIBOPENCC_FUNCTIONS);

// opencc_open reports failure with this value rather than a null handle.
bool isOpen(void *converter)
{
    // Null covers both the state before the first try and a library that could not be loaded.
    return converter && converter != reinterpret_cast<void *>(-1);
}

} // namespace

SimplifiedChinese::SimplifiedChinese(QByteArray config) : m_config(std::move(config)) {}

SimplifiedChinese::~SimplifiedChinese()
{
    // An open handle proves that get() returned the library earlier, so its result is not tested
    // here.
    if (isOpen(m_converter))
        LibOpencc::get()->opencc_close(static_cast<opencc_t>(m_converter));
}

bool SimplifiedChinese::isAvailable()
{
    if (!m_tried) {
        // Marked before the attempt, so a failed opening is not repeated on each call.
        m_tried = true;
        if (const LibOpencc *opencc = LibOpencc::get())
            m_converter = opencc->opencc_open(m_config.constData());
    }
    return isOpen(m_converter);
}

QString SimplifiedChinese::convert(const QString &text)
{
    if (text.isEmpty() || !isAvailable())
        return text;
    const LibOpencc &opencc = *LibOpencc::get();
    const QByteArray utf8 = text.toUtf8();
    char *converted =
        opencc.opencc_convert_utf8(static_cast<opencc_t>(m_converter), utf8.constData(), size_t(utf8.size()));
    if (!converted)
        return text;
    QString result = QString::fromUtf8(converted);
    // The buffer was allocated by OpenCC and has to go back through its own function, after the
    // copy.
    opencc.opencc_convert_utf8_free(converted);
    return result;
}

} // namespace lanmere
