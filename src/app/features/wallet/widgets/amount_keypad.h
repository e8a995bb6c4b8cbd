#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The amount keypad sheet of the paying pages: a private entry that starts as the page's
// amount and reaches the page only through "确定" (confirmed()); "取消", a click beside the
// sheet or Esc discard it. Keys follow amount_entry::applyKey, each with a light haptic.
class AmountKeypad : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a paying page's view model owns it")
    Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString entry READ entry NOTIFY entryChanged)
public:
    AmountKeypad(QString title, QObject *parent = nullptr);

    bool opened() const { return m_opened; }
    const QString &title() const { return m_title; }
    const QString &entry() const { return m_entry; }

    void open(const QString &amount);
    // "0" … "9", "." or "delete".
    Q_INVOKABLE void press(const QString &key);
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void openedChanged();
    void entryChanged();
    void confirmed(const QString &amount);

private:
    void setOpened(bool opened);

    QString m_title;
    QString m_entry;
    bool m_opened = false;
};

} // namespace lanmere
