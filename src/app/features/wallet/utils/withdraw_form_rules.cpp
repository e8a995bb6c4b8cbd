/*
 * Holds the two rules for a payee field: keep() filters a text as it is typed, and check() judges
 * the value on submitting. They do not call each other, so check() tests neither the allowed
 * characters nor the length.
 */
#include "features/wallet/utils/withdraw_form_rules.h"

#include <QRegularExpression>

namespace lanmere::withdraw_form_rules {

namespace {

bool isAsciiDigit(QChar c)
{
    // Compares against the ASCII range because QChar::isDigit() would also accept the digits of
    // other scripts.
    return c >= u'0' && c <= u'9';
}

bool allows(FormFieldType type, QChar c)
{
    switch (type) {
    case FormFieldType::Phone:
    case FormFieldType::Number:
    case FormFieldType::BankCard:
        return isAsciiDigit(c);
    case FormFieldType::IdCard:
        return isAsciiDigit(c) || c == u'X' || c == u'x';
    case FormFieldType::Text:
    case FormFieldType::Select:
        return true;
    }
    return true;
}

} // namespace

QString keep(const FormFieldConfig &field, const QString &typed)
{
    QString kept;
    kept.reserve(typed.size());
    for (QChar c : typed)
        if (allows(field.type, c))
            kept.append(c);
    // Cut after filtering, so dropped characters use up no room: "138-0013" in a number field
    // limited to 5 keeps "13800". A phone takes both cuts, and the shorter limit wins.
    if (field.type == FormFieldType::Phone)
        kept.truncate(kPhoneDigits);
    if (field.maxLength)
        kept.truncate(*field.maxLength);
    return kept;
}

std::optional<QString> check(const FormFieldConfig &field, const QString &value)
{
    if (value.isEmpty()) {
        if (!field.required)
            return std::nullopt;
        return (field.type == FormFieldType::Select ? QStringLiteral("请选择") : QStringLiteral("请输入")) + field.label;
    }
    if (!field.regex || field.type == FormFieldType::Select)
        return std::nullopt;
    const QRegularExpression pattern(*field.regex);
    if (!pattern.isValid())
        return std::nullopt;
    // A match that hits the match limit ends as no match.
    if (pattern.match(value).hasMatch())
        return std::nullopt;
    return field.label + QStringLiteral("格式不正确");
}

} // namespace lanmere::withdraw_form_rules
