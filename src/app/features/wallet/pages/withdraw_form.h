#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "core/state/diff_list_model.h"
#include "features/wallet/models/withdraw_method_config.h"

namespace lanmere {

// The payee form of the selected withdraw method: one row per field in the method's order,
// the values by field key (two fields of one key share it, the later one's rules winning),
// and the messages of the last submit. Values live only here: they are dropped with the
// method (a switch, the same method chosen again) and with the page.
class WithdrawForm
{
public:
    struct Row
    {
        int index = 0;
        int generation = 0; // a new form gives new rows, so no field keeps an old text
        FormFieldConfig field;
        QString value;
        QString error;

        friend bool operator==(const Row &, const Row &) = default;
    };
    using Model = DiffListModel<Row>;

    WithdrawForm();

    Model *model() { return &m_model; }

    // A new, empty form for these fields; no messages.
    void reset(const QList<FormFieldConfig> &fields);
    const QList<FormFieldConfig> &fields() const { return m_fields; }

    // Keeps what the field at `row` allows of `typed` and gives the kept text ("" for no row).
    QString setValue(int row, const QString &typed);
    // A select field's choice, if it is one of its options.
    void choose(int row, const QString &option);
    QString value(const QString &key) const { return m_values.value(key); }

    // Every required field holds a text (spaces count).
    bool isComplete() const;
    // Checks every field and shows its message; true when none has one.
    bool validate();
    // {key: text} in field order, "" for a field left empty, as one JSON text.
    QString formData() const;

private:
    void publish();
    // The rules of the last field with this key.
    const FormFieldConfig &rulesOf(const QString &key) const;

    QList<FormFieldConfig> m_fields;
    QHash<QString, QString> m_values;
    QHash<QString, QString> m_errors;
    int m_generation = 0;
    Model m_model;
};

} // namespace lanmere
