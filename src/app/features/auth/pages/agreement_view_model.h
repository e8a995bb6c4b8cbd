#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "features/auth/pages/agreement_type.h"
#include "core/ui/view_model.h"

namespace lanmere {

class ApiClient;

// The agreement page's state: GET "/app/user-agreement" or "/app/privacy-policy" once the
// page is made and again on "重试", nothing kept between openings; `busy` while it runs.
// `title` falls back to the type's fixed name while the server gave none; `failed` with an
// empty `error` is a refusal without a message.
class AgreementViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // An AgreementType; set once, before the page completes.
    Q_PROPERTY(int type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
public:
    static const QString kNetworkError; // "网络错误，请稍后重试"

    explicit AgreementViewModel(QObject *parent = nullptr);
    ~AgreementViewModel() override;

    int type() const { return int(m_type); }
    void setType(int type);
    bool failed() const { return m_failed; }
    QString title() const;
    QString content() const { return m_content; }

    // Fetches the text (again).
    Q_INVOKABLE void load();

Q_SIGNALS:
    void typeChanged();
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    void finish(bool failed, QString error = {});

    std::shared_ptr<ApiClient> m_client;
    AgreementType m_type = AgreementType::userAgreement;
    bool m_failed = false;
    QString m_title;
    QString m_content;
    int m_generation = 0;
};

} // namespace lanmere
