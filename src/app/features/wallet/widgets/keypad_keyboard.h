#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The physical keys that stand for keys of a pay-password keypad: a digit of the main rows or
// the number pad its digit, Backspace and Delete "delete"; any other key "" (not taken). Enter
// presses the keypad's key that has the keyboard's focus (KeypadKey), as on any button.
class KeypadKeyboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // `key` is a Qt::Key, `text` the text the key types.
    Q_INVOKABLE static QString keyFor(int key, const QString &text);
};

} // namespace lanmere
