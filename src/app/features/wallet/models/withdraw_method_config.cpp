/*
 * Turns a server withdrawal method into what the page offers. WithdrawMethodConfig::from copies
 * the plain values, decodes the form text into field records through decodeFields, and words the
 * fee through feeDescription. A malformed form costs only the fields: the method itself is still
 * built.
 */
#include "features/wallet/models/withdraw_method_config.h"

#include <boost/json/value.hpp>

#include <algorithm>
#include <limits>

#include "core/services/api/record_fields.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

using records::qText;

FormFieldType parseFieldType(QStringView text)
{
    if (text == u"phone")
        return FormFieldType::Phone;
    if (text == u"number")
        return FormFieldType::Number;
    if (text == u"bankCard")
        return FormFieldType::BankCard;
    if (text == u"idCard")
        return FormFieldType::IdCard;
    if (text == u"select")
        return FormFieldType::Select;
    return FormFieldType::Text;
}

FormFieldConfig FormFieldConfig::read(json::JsonFields &f)
{
    FormFieldConfig field;
    field.key = qText(f.textView("key"));
    field.label = qText(f.textView("label"));
    field.hint = qText(f.optionalTextView("hint"));
    // An unknown type text becomes Text and does not fail the field. The temporary QString
    // outlives the call, so the view into it stays valid.
    field.type = parseFieldType(qText(f.textView("type")));
    field.required = f.boolean("required", true);
    for (const std::string &option : f.textList("options"))
        field.options.append(QString::fromStdString(option));
    // Clamped before the cast, which could otherwise change the value: -5 becomes 0 and
    // 3,000,000,000 becomes 2,147,483,647. An absent length stays unset.
    if (const std::optional<std::int64_t> length = f.optionalInteger("maxLength"))
        field.maxLength = int(std::clamp<std::int64_t>(*length, 0, std::numeric_limits<int>::max()));
    field.regex = qText(f.optionalTextView("regex"));
    return field;
}

WithdrawMethodConfig WithdrawMethodConfig::from(const WithdrawMethod &method)
{
    WithdrawMethodConfig config;
    config.id = QString::number(method.id);
    config.name = method.name;
    // The name steps in only when the icon is absent: "USDT" gives the key "usdt".
    config.icon = method.icon.value_or(method.name.toLower());
    config.fields = withdraw_methods::decodeFields(method.fields);
    config.minAmount = method.minAmount;
    config.maxAmount = method.maxAmount;
    config.description = withdraw_methods::feeDescription(method.fee);
    config.enabled = method.status == 1;
    return config;
}

namespace withdraw_methods {

QList<FormFieldConfig> decodeFields(const QString &text)
{
    const std::optional<boost::json::value> decoded = json::parseText(text);
    if (!decoded || !decoded->is_array())
        return {};
    QList<FormFieldConfig> fields;
    for (const boost::json::value &element : decoded->get_array()) {
        if (!element.is_object())
            return {};
        // One bad element discards the fields already appended: two good fields followed by a
        // malformed third give an empty list, not two fields.
        std::optional<FormFieldConfig> field = records::readWhole<FormFieldConfig>(element);
        if (!field)
            return {};
        fields.append(std::move(*field));
    }
    return fields;
}

QString feeDescription(double fee)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also gets
    // the no-fee text.
    if (!(fee > 0))
        return QStringLiteral("免手续费");
    return QStringLiteral("手续费 ") + QString::fromStdString(json::formatReal(fee)) + u'%';
}

} // namespace withdraw_methods

} // namespace lanmere
