#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace lanmere {

// A QR symbol: error-correction level L, the smallest version that holds the text's UTF-8
// bytes. Modules are addressed from the top-left, without the quiet zone.
class QrCode
{
public:
    // Nothing for an empty text, one too long for any version, or without libqrencode.
    static std::optional<QrCode> encode(const QString &text);

    int size() const { return m_size; }
    bool isDark(int x, int y) const { return m_modules.at(y * m_size + x); }

private:
    QrCode(int size, QVector<bool> modules) : m_size(size), m_modules(std::move(modules)) {}

    int m_size;
    QVector<bool> m_modules;
};

} // namespace lanmere
