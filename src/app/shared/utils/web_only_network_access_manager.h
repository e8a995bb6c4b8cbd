#pragma once

#include <QNetworkAccessManager>

namespace lanmere {

// The network access of views and image loads: only http(s) goes out, never file:, qrc:, data:
// or another scheme through it.
class WebOnlyNetworkAccessManager final : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit WebOnlyNetworkAccessManager(QObject *parent = nullptr);

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;
};

} // namespace lanmere
