#pragma once

#include <array>

#include <QLocale>
#include <QString>

namespace lanmere {

// The interface languages, in this order; Simplified Chinese is the default.
class AppLanguage
{
public:
    enum Value { zhCN, zhTW, en };

    constexpr AppLanguage(Value value = zhCN) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // "zh_CN", "zh_TW" or "en": stored in the preferences and naming the table files.
    QString code() const;
    // The language's own name, as the language choice lists it.
    QString label() const;
    QLocale locale() const;

    static constexpr std::array<Value, 3> all() { return {zhCN, zhTW, en}; }
    // The language whose code equals `code` exactly (letter case counts); zhCN for any other.
    static AppLanguage fromCode(const QString &code);

private:
    Value m_value;
};

} // namespace lanmere
