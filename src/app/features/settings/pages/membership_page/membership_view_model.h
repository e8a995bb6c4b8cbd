#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"
#include "features/settings/models/membership.h"
#include "features/settings/pages/membership_page/membership_plan_card.h"
#include "features/settings/pages/membership_page/membership_texts.h"

namespace lanmere {

class AppSnackBar;
class AuthService;
class MembershipService;

// The membership page: the user's membership and the plans on sale, loaded in one request
// when the page opens and again on a pull, a retry or after a purchase; each load resets the
// selection to the membership's plan or the top plan. The selected plan's tier styles the
// page. `busy` holds while a load runs (the page shows only its spinner); a failed load
// leaves its text in `error`.
class MembershipViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool purchasing READ purchasing NOTIFY purchasingChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool hasPlans READ hasPlans NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    // The selected plan's tier: "yearly", "quarterly" or empty.
    Q_PROPERTY(QString tier READ tier NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusStyle READ statusStyle NOTIFY changed)
    Q_PROPERTY(QColor statusColour READ statusColour NOTIFY changed)
    // Changes when the tier or the membership does: the hero card plays its change then.
    Q_PROPERTY(QString heroKey READ heroKey NOTIFY changed)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QString heroSubtitle READ heroSubtitle NOTIFY changed)
    Q_PROPERTY(QStringList heroHighlights READ heroHighlights NOTIFY changed)
    Q_PROPERTY(QVariantList heroGradient READ heroGradient NOTIFY changed)
    Q_PROPERTY(QString tipTitle READ tipTitle NOTIFY changed)
    Q_PROPERTY(QStringList tipItems READ tipItems NOTIFY changed)
    Q_PROPERTY(QString comparisonTitle READ comparisonTitle NOTIFY changed)
    Q_PROPERTY(QString comparisonSubtitle READ comparisonSubtitle NOTIFY changed)
    // {tier, title, subtitle, accent, highlighted} per entry; empty hides the card.
    Q_PROPERTY(QVariantList comparison READ comparison NOTIFY changed)
    Q_PROPERTY(QString activeCardLine READ activeCardLine NOTIFY changed)
    Q_PROPERTY(QString ctaLabel READ ctaLabel NOTIFY changed)
    Q_PROPERTY(QString statusFootnote READ statusFootnote NOTIFY changed)
    // MembershipPlanCard's roles.
    Q_PROPERTY(QAbstractItemModel *plans READ plans CONSTANT)
public:
    static const QString kLoadFailed;     // "会员信息加载失败"
    static const QString kLoadFailedRetry; // "会员信息加载失败，请点击重试"
    static const QString kPurchased;      // "会员开通成功"

    explicit MembershipViewModel(QObject *parent = nullptr);
    ~MembershipViewModel() override;

    bool purchasing() const { return m_purchasing; }
    bool loaded() const { return m_bundle.has_value(); }
    bool hasPlans() const { return m_bundle && !m_bundle->plans.isEmpty(); }
    bool active() const { return m_view.active(); }
    QString tier() const { return m_view.tier(); }
    QColor accent() const;
    QString statusLabel() const;
    QString statusStyle() const;
    QColor statusColour() const;
    QString heroKey() const;
    QString heroTitle() const;
    QString heroSubtitle() const;
    QStringList heroHighlights() const;
    QVariantList heroGradient() const;
    QString tipTitle() const;
    QStringList tipItems() const;
    QString comparisonTitle() const;
    QString comparisonSubtitle() const;
    QVariantList comparison() const;
    QString activeCardLine() const;
    QString ctaLabel() const;
    QString statusFootnote() const;
    QAbstractItemModel *plans() { return &m_cards; }
    const QList<MembershipPlanCard> &shownCards() const { return m_cards.items(); }

    Q_INVOKABLE void load();
    // Buys the selected plan; nothing while a purchase runs or without a selection.
    Q_INVOKABLE void purchase();
    Q_INVOKABLE void selectPlan(qint64 planId);
    // Selects the first plan of that tier in display order; nothing when there is none.
    Q_INVOKABLE void selectPlanType(const QString &tier);

Q_SIGNALS:
    void changed();
    void purchasingChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    void loadThen(std::function<void()> done);
    void setPurchasing(bool purchasing);
    void select(std::optional<std::int64_t> planId);
    void refresh();

    std::optional<MembershipBundle> m_bundle;
    std::optional<std::int64_t> m_selectedId;
    MembershipView m_view;
    int m_loads = 0;
    bool m_purchasing = false;
    DiffListModel<MembershipPlanCard> m_cards;
    std::shared_ptr<MembershipService> m_service;
    std::shared_ptr<AuthService> m_auth;
    std::shared_ptr<AppSnackBar> m_snackBar;
};

} // namespace lanmere
