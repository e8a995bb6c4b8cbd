/*
 * Keeps the payee form's rules, texts and messages apart and rebuilds the whole row list from them
 * after a change. reset starts a form, setValue and choose write texts, and validate fills the
 * messages; publish then hands fresh rows to the model. Texts are stored by field key but messages
 * by row number, so two fields with one key share a text and still show their own message.
 */
#include "features/wallet/pages/withdraw_form.h"

#include <boost/json/object.hpp>

#include "core/utils/json/json_write.h"
#include "features/wallet/utils/withdraw_form_rules.h"

namespace lanmere {

namespace {

QString fieldKindOf(FormFieldType type)
{
    switch (type) {
    case FormFieldType::Select:
        return QStringLiteral("select");
    case FormFieldType::Phone:
    case FormFieldType::Number:
    case FormFieldType::BankCard:
        return QStringLiteral("digits");
    case FormFieldType::IdCard:
    case FormFieldType::Text:
        return QStringLiteral("text");
    }
    return QStringLiteral("text");
}

WithdrawForm::Model::IdOf formRowId()
{
    // With the generation in the id, row 0 goes from "1:0" to "2:0" on reset and counts as a new
    // row, while typing leaves its id alone.
    return [](const WithdrawForm::Row &row) { return QString::number(row.generation) + u':' + QString::number(row.index); };
}

QList<WithdrawForm::Model::Role> formRowRoles()
{
    using Row = WithdrawForm::Row;
    return {
        {"index", [](const Row &row) { return QVariant(row.index); }},
        {"kind", [](const Row &row) { return QVariant(fieldKindOf(row.field.type)); }},
        {"label", [](const Row &row) { return QVariant(row.field.label); }},
        {"hint", [](const Row &row) { return QVariant(row.field.hint.value_or(QString())); }},
        {"maxLength", [](const Row &row) { return QVariant(row.field.maxLength.value_or(-1)); }},
        {"options", [](const Row &row) { return QVariant(row.field.options); }},
        {"value", [](const Row &row) { return QVariant(row.value); }},
        {"error", [](const Row &row) { return QVariant(row.error); }},
    };
}

} // namespace

WithdrawForm::WithdrawForm() : m_model(formRowId(), formRowRoles()) {}

void WithdrawForm::reset(const QList<FormFieldConfig> &fields)
{
    m_fields = fields;
    m_values.clear();
    m_errors.clear();
    for (const FormFieldConfig &field : fields)
        m_values.insert(field.key, QString());
    ++m_generation;
    publish();
}

const FormFieldConfig &WithdrawForm::rulesOf(const QString &key) const
{
    // Searched from the back so that the last field with a shared key sets the rules for the one
    // text they share.
    for (auto field = m_fields.crbegin(); field != m_fields.crend(); ++field)
        if (field->key == key)
            return *field;
    // Callers must pass a key taken from m_fields; any other key is undefined behaviour here.
    Q_UNREACHABLE();
}

QString WithdrawForm::setValue(int row, const QString &typed)
{
    if (row < 0 || row >= m_fields.size())
        return {};
    const QString &key = m_fields.at(row).key;
    const QString kept = withdraw_form_rules::keep(rulesOf(key), typed);
    if (m_values.value(key) != kept) {
        m_values.insert(key, kept);
        publish();
    }
    // Returned even when nothing changed: if "12" is stored and keep cuts "12a" back to "12", no
    // row update goes out and this result alone tells the caller.
    return kept;
}

void WithdrawForm::choose(int row, const QString &option)
{
    if (row < 0 || row >= m_fields.size() || !m_fields.at(row).options.contains(option))
        return;
    m_values.insert(m_fields.at(row).key, option);
    publish();
}

bool WithdrawForm::isComplete() const
{
    for (const FormFieldConfig &field : m_fields)
        if (field.required && m_values.value(field.key).isEmpty())
            return false;
    return true;
}

bool WithdrawForm::validate()
{
    // Messages set here stay until the next validate or reset; editing a text does not clear them.
    m_errors.clear();
    bool valid = true;
    for (int row = 0; row < m_fields.size(); ++row) {
        const FormFieldConfig &field = m_fields.at(row);
        if (const std::optional<QString> message = withdraw_form_rules::check(field, m_values.value(field.key))) {
            m_errors.insert(QString::number(row), *message);
            valid = false;
        }
    }
    publish();
    return valid;
}

QString WithdrawForm::formData() const
{
    boost::json::object data;
    // Fields sharing a key write the same text twice, so the object ends up with one entry for it.
    for (const FormFieldConfig &field : m_fields)
        data[field.key.toStdString()] = m_values.value(field.key).toStdString();
    return json::writeString(data);
}

void WithdrawForm::publish()
{
    QList<Row> rows;
    rows.reserve(m_fields.size());
    for (int row = 0; row < m_fields.size(); ++row) {
        const FormFieldConfig &field = m_fields.at(row);
        rows.append(Row{row, m_generation, field, m_values.value(field.key), m_errors.value(QString::number(row))});
    }
    m_model.setItems(std::move(rows));
}

} // namespace lanmere
