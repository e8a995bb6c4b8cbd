#include "core/utils/simplified_chinese.h"

#include <QByteArray>

#include <opencc/opencc.h>

namespace lanmere {

namespace {

// opencc_open reports failure with this value rather than a null handle.
bool isOpen(void *converter)
{
    return converter && converter != reinterpret_cast<void *>(-1);
}

} // namespace

SimplifiedChinese::SimplifiedChinese(QByteArray config) : m_config(std::move(config)) {}

SimplifiedChinese::~SimplifiedChinese()
{
    if (isOpen(m_converter))
        opencc_close(static_cast<opencc_t>(m_converter));
}

bool SimplifiedChinese::isAvailable()
{
    if (!m_tried) {
        m_tried = true;
        m_converter = opencc_open(m_config.constData());
    }
    return isOpen(m_converter);
}

QString SimplifiedChinese::convert(const QString &text)
{
    if (text.isEmpty() || !isAvailable())
        return text;
    const QByteArray utf8 = text.toUtf8();
    char *converted = opencc_convert_utf8(static_cast<opencc_t>(m_converter), utf8.constData(), size_t(utf8.size()));
    if (!converted)
        return text;
    QString result = QString::fromUtf8(converted);
    opencc_convert_utf8_free(converted);
    return result;
}

} // namespace lanmere
