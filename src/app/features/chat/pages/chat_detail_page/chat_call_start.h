#pragma once

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

#include "core/services/call_service_state.h"
#include "features/chat/pages/chat_detail_page/chat_header.h"

namespace lanmere {

class ProviderContainer;

// Starts a one-to-one call from the conversation: the camera choice of a video call, a
// medium haptic, the call service, then the call page, or the service's reason in a bar. The
// peer is the private chat's other user; with none known the details are awaited once, and
// still none means no call.
class ChatCallStart : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
public:
    ChatCallStart(ProviderContainer &container, ChatPageInputs inputs, ChatHeader &header, QObject *parent = nullptr);
    ~ChatCallStart() override;

    void _startCall(CallType type);
    Q_INVOKABLE void startVoiceCall() { _startCall(CallType::Voice); }
    Q_INVOKABLE void startVideoCall() { _startCall(CallType::Video); }

private:
    static QCoro::Task<> run(QPointer<ChatCallStart> self, CallType type);
    bool isMounted() const { return m_inputs.mounted && m_inputs.mounted(); }
    void showFailure(const std::optional<QString> &reason);

    ProviderContainer &m_container;
    ChatPageInputs m_inputs;
    ChatHeader &m_header;
};

} // namespace lanmere
