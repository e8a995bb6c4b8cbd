#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/ui/view_model.h"

namespace lanmere {

// A group's invitation as a QR code: the text it encodes and the member line. Display only:
// it never asks the server anything.
class GroupQrCodeViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString inviteCode READ inviteCode WRITE setInviteCode NOTIFY inputsChanged)
    Q_PROPERTY(int memberCount READ memberCount WRITE setMemberCount NOTIFY inputsChanged)
    // "quorvel://group/" + the invite code, unescaped.
    Q_PROPERTY(QString payload READ payload NOTIFY inputsChanged)
    // The count + " 位成员".
    Q_PROPERTY(QString memberLine READ memberLine NOTIFY inputsChanged)

public:
    explicit GroupQrCodeViewModel(QObject *parent = nullptr) : ViewModel(parent) {}

    QString inviteCode() const { return m_inviteCode; }
    void setInviteCode(const QString &code);
    int memberCount() const { return m_memberCount; }
    void setMemberCount(int count);
    QString payload() const;
    QString memberLine() const;

Q_SIGNALS:
    void inputsChanged();

protected:
    void attach(ProviderContainer &) override {}

private:
    QString m_inviteCode;
    int m_memberCount = 0;
};

} // namespace lanmere
