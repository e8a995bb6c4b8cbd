#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// One line of label and value: a recharge method's account detail, an order's information.
struct LabelledValue
{
    Q_GADGET
    QML_VALUE_TYPE(labelledValue)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)

public:
    QString label;
    QString value;

    friend bool operator==(const LabelledValue &, const LabelledValue &) = default;
};

} // namespace lanmere
