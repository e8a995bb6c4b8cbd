#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include "core/utils/json/json_fields.h"
#include "features/wallet/models/money.h"
#include "features/wallet/models/withdraw_method.h"

namespace lanmere {

// The kinds of payee field the withdraw form knows; every other server text is a plain
// text field.
enum class FormFieldType { Text, Phone, Number, BankCard, IdCard, Select };
// Methods from the server are all custom.
enum class WithdrawMethodType { Custom };

// "phone", "number", "bankCard", "idCard" and "select", case and all; anything else Text.
FormFieldType parseFieldType(QStringView text);

// One field of a method's payee form, as the server describes it.
struct FormFieldConfig
{
    QString key;   // the name its value is sent under
    QString label; // shown above it and in its messages
    std::optional<QString> hint;
    FormFieldType type = FormFieldType::Text;
    bool required = true;
    QStringList options; // a select field's choices
    std::optional<int> maxLength;
    std::optional<QString> regex; // a non-empty value must contain a match

    // Strict: a value of another JSON kind fails the field (and with it the whole form).
    static FormFieldConfig read(json::JsonFields &fields);

    friend bool operator==(const FormFieldConfig &, const FormFieldConfig &) = default;
};

// A method as the withdraw page offers it.
struct WithdrawMethodConfig
{
    QString id; // the server's integer id in decimal
    QString name;
    QString icon; // the icon key: the server's, else the name in lower case
    WithdrawMethodType type = WithdrawMethodType::Custom;
    QList<FormFieldConfig> fields;
    Money minAmount;
    Money maxAmount;
    QString description; // the fee line
    bool enabled = true;

    static WithdrawMethodConfig from(const WithdrawMethod &method);

    friend bool operator==(const WithdrawMethodConfig &, const WithdrawMethodConfig &) = default;
};

namespace withdraw_methods {

// The form that a method's "fields" text describes: a JSON array of field objects. Anything
// else (no JSON, not an array, an element that is no object or has a field of the wrong kind)
// gives no fields at all.
QList<FormFieldConfig> decodeFields(const QString &text);
// "手续费 " + the fee as its shortest decimal with a point + "%" (2 → "2.0"), or "免手续费"
// for a fee of 0 or below.
QString feeDescription(double fee);

} // namespace withdraw_methods

} // namespace lanmere
