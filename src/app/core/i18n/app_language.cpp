#include "core/i18n/app_language.h"

namespace lanmere {

QString AppLanguage::code() const
{
    switch (m_value) {
    case zhTW:
        return QStringLiteral("zh_TW");
    case en:
        return QStringLiteral("en");
    case zhCN:
        break;
    }
    return QStringLiteral("zh_CN");
}

QString AppLanguage::label() const
{
    switch (m_value) {
    case zhTW:
        return QStringLiteral("繁體中文");
    case en:
        return QStringLiteral("English");
    case zhCN:
        break;
    }
    return QStringLiteral("简体中文");
}

QLocale AppLanguage::locale() const
{
    switch (m_value) {
    case zhTW:
        return QLocale(QLocale::Chinese, QLocale::Taiwan);
    case en:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    case zhCN:
        break;
    }
    return QLocale(QLocale::Chinese, QLocale::China);
}

AppLanguage AppLanguage::fromCode(const QString &code)
{
    for (const AppLanguage language : all()) {
        if (language.code() == code)
            return language;
    }
    return zhCN;
}

} // namespace lanmere
