#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/ui/view_model.h"

namespace lanmere {

// The card that opens the portal outside the client: its title and error line, and the
// button that hands the site to the system browser.
class PortalFallbackViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY inputsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY inputsChanged)
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY inputsChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY inputsChanged)
    Q_PROPERTY(QString openText READ openText CONSTANT)
public:
    static const QString kUntitled; // "打开网站"
    static const QString kOpenText; // "直接打开"

    explicit PortalFallbackViewModel(QObject *parent = nullptr);
    ~PortalFallbackViewModel() override;

    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    const QString &url() const { return m_url; }
    void setUrl(const QString &url);
    const QString &errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &errorMessage);

    QString shownTitle() const { return m_title.isEmpty() ? kUntitled : m_title; }
    bool showsError() const { return !m_errorMessage.trimmed().isEmpty(); }
    QString openText() const { return kOpenText; }

    // Trimmed; "http://" or "https://" in any letter case is kept (in lower case), any other
    // text gets "https://" in front.
    static QString normalizeUrl(const QString &text);

    // Hands the normalised url to the system browser when it parses as http(s) with a host;
    // anything else opens nothing.
    Q_INVOKABLE void openPortal();

Q_SIGNALS:
    void inputsChanged();

protected:
    void attach(ProviderContainer &) override {}

private:
    void set(QString &field, const QString &value);

    QString m_title;
    QString m_url;
    QString m_errorMessage;
};

} // namespace lanmere
