#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>

namespace lanmere {

class ProviderContainer;

// How a refused send is told to the user: a strict-encryption refusal opens the help dialog
// (the settings are fetched once more first when the cached mode is not strict), any other
// shows the server's text in a warning bar.
class ChatSendErrors : public QObject
{
    Q_OBJECT
public:
    ChatSendErrors(ProviderContainer &container, std::function<bool()> mounted, QObject *parent = nullptr);

    // Nothing for a blank text or an unmounted page.
    void _showMessageSendError(const QString &error);

    static QString strictCryptoHelpText(const QString &error);

private:
    static QCoro::Task<> _presentMessageSendError(QPointer<ChatSendErrors> self, QString error);
    QCoro::Task<bool> _shouldShowStrictCryptoHelp(QString error);

    ProviderContainer &m_container;
    std::function<bool()> m_mounted;
};

} // namespace lanmere
