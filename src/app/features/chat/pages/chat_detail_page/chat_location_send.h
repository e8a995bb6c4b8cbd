#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>

namespace lanmere {

class ChatComposer;
class ChatTimeline;
class ProviderContainer;

// Sends where the user is, at once and without a confirmation: the location service and the
// permission first, then the current position as "lat, lon" with six decimals.
class ChatLocationSend : public QObject
{
    Q_OBJECT
public:
    struct Inputs
    {
        QString chatId;
        std::function<bool()> mounted;
        ChatComposer *composer = nullptr;
        ChatTimeline *timeline = nullptr;
    };

    ChatLocationSend(ProviderContainer &container, Inputs inputs, QObject *parent = nullptr);

    void _sendCurrentLocation();

    // "31.230400, 121.473700".
    static QString addressText(double latitude, double longitude);

private:
    static QCoro::Task<> send(QPointer<ChatLocationSend> self);
    bool mounted() const { return m_inputs.mounted && m_inputs.mounted(); }

    ProviderContainer &m_container;
    Inputs m_inputs;
};

} // namespace lanmere
