#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/api/system_settings_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/settings/pages/faq_page/faq_catalog.h"

namespace lanmere {

class AppSnackBar;

// The help page: the built-in questions, filtered as the user types, with the service's
// display name in them; the support link and account number are copied, never opened.
// Nothing here talks to the server.
class FaqViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // Per category {title, icon, color, tint, countText, items: [{question, answer}]}.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // The page's own texts in the current language, by key ("faq_title", "helpful", …).
    Q_PROPERTY(QVariant texts READ texts NOTIFY changed)
    // "QQ：" and the support account number.
    Q_PROPERTY(QString supportAccountLine READ supportAccountLine CONSTANT)
public:
    static const QString kLinkCopied; // "在线客服链接已复制，请粘贴到浏览器打开"

    explicit FaqViewModel(QObject *parent = nullptr);
    ~FaqViewModel() override;

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QVariantList categories() const;
    bool empty() const { return m_shown.isEmpty(); }
    QVariant texts() const;
    QString supportAccountLine() const;

    // A sheet opens (an answer, the support options).
    Q_INVOKABLE void sheetFeedback();
    Q_INVOKABLE void markHelpful();
    Q_INVOKABLE void copyOnlineSupport();
    Q_INVOKABLE void copySupportAccount();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    QString displayName() const;
    // The categories the query keeps, built again when the query or the name changes.
    void refilter();

    QString m_query;
    QList<FAQCategory> m_shown;
    StateFeed<SystemSettingsNotifier> m_settings;
    std::shared_ptr<AppSnackBar> m_snackBar;
};

} // namespace lanmere
