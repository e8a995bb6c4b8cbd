#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/ui/view_model.h"
#include "features/moments/models/moment.h"

namespace lanmere {

class AppDialogs;
class AppSnackBar;
class MomentNotifier;
class ReportService;

// The card menu of the moments square: where it opens, which entries it offers (the user's own
// moment or someone else's) and what each does, with the delete question and the report
// dialog. Results show as bars at the bottom; one that lands after the page left shows none.
class MomentCardMenuModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // What a refused delete says ("操作失败" unless told).
    Q_PROPERTY(QString deleteFailureText MEMBER m_deleteFailureText NOTIFY deleteFailureTextChanged)
public:
    // The report dialog's reasons, in the order it lists them.
    static const QStringList kReportReasons;

    explicit MomentCardMenuModel(QObject *parent = nullptr);
    ~MomentCardMenuModel() override;

    // The menu's top left corner for a press at (x, y) in a window of that size.
    Q_INVOKABLE QPointF position(qreal x, qreal y, qreal windowWidth, qreal windowHeight) const;
    // The signed-in user wrote it (no user: nobody's own).
    Q_INVOKABLE bool isOwn(const lanmere::Moment &moment) const;
    Q_INVOKABLE QVariantList entries(bool isOwnMoment) const;
    // The chosen entry's action; an unknown key does nothing.
    Q_INVOKABLE void act(const lanmere::Moment &moment, const QString &key);
    // The press that opens the menu: a medium pulse.
    Q_INVOKABLE void opening();

    // The report's reason as the server's moderation names it.
    static QString reportReasonId(const QString &label);

Q_SIGNALS:
    // The server took an action that ends the moment here ("private", "delete", "hide",
    // "block", "report"): a page showing that moment alone closes.
    void succeeded(const QString &key);
    void deleteFailureTextChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    // Waits for the holder's answer and says how it went.
    void settle(QCoro::Task<bool> action, QString doneText, QString key, QString failedText);
    void confirmDelete(const Moment &moment);
    void report(const Moment &moment);
    void submitReport(const Moment &moment, const QString &reason);
    void showResult(const QString &text, bool ok);

    std::shared_ptr<MomentNotifier> m_moments;
    std::shared_ptr<AppSnackBar> m_snackBar;
    std::shared_ptr<AppDialogs> m_dialogs;
    std::shared_ptr<ReportService> m_reports;
    QString m_deleteFailureText = QStringLiteral("操作失败");
};

} // namespace lanmere
