/*
 * Maps each interface language to its code, own name and locale through one table, which the
 * enumeration value indexes directly.
 */
#include "core/i18n/app_language.h"

namespace lanmere {

namespace {

struct LanguageFacts
{
    const char16_t *code;
    const char16_t *label;
    QLocale::Language language;
    QLocale::Country country;
};

// In the order of AppLanguage::Value.
constexpr LanguageFacts kFacts[] = {
    {u"zh_CN", u"简体中文", QLocale::Chinese, QLocale::China},
    {u"zh_TW", u"繁體中文", QLocale::Chinese, QLocale::Taiwan},
    {u"en", u"English", QLocale::English, QLocale::UnitedStates},
};

} // namespace

QString AppLanguage::code() const
{
    // The index is unchecked, so a new enumerator needs its row at the same position.
    return QString::fromUtf16(kFacts[m_value].code);
}

QString AppLanguage::label() const
{
    return QString::fromUtf16(kFacts[m_value].label);
}

QLocale AppLanguage::locale() const
{
    return QLocale(kFacts[m_value].language, kFacts[m_value].country);
}

AppLanguage AppLanguage::fromCode(const QString &code)
{
    // Compares against code() itself, so reading and writing a code cannot drift apart; an empty
    // code ends at the default.
    for (const AppLanguage language : all()) {
        if (language.code() == code)
            return language;
    }
    return zhCN;
}

} // namespace lanmere
