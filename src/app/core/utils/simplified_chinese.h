#pragma once

#include <QByteArray>
#include <QString>

namespace lanmere {

// Traditional Chinese text turned into its simplified form through OpenCC (configuration
// "t2s.json"). The configuration is opened on first use; when it cannot be opened (data or
// library not installed), or a conversion fails, texts pass through unchanged.
class SimplifiedChinese
{
public:
    explicit SimplifiedChinese(QByteArray config = QByteArrayLiteral("t2s.json"));
    ~SimplifiedChinese();
    SimplifiedChinese(const SimplifiedChinese &) = delete;
    SimplifiedChinese &operator=(const SimplifiedChinese &) = delete;

    QString convert(const QString &text);
    // Opens the configuration now if not tried yet; false when it is unavailable.
    bool isAvailable();

private:
    QByteArray m_config;
    void *m_converter = nullptr; // opencc_t
    bool m_tried = false;
};

} // namespace lanmere
