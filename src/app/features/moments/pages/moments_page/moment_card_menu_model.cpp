/*
 * Offers the menu entries for a moment and carries out the chosen one. act() sends each key either
 * straight to the moments holder or through a dialog first, and settle() turns the holder's answer
 * into a bar and, on success, the succeeded signal. Reports take their own path through the report
 * service. The services are read once in attach(), and dialogs and requests finish later in
 * callbacks, which therefore keep their own copies of what they need.
 */
#include "features/moments/pages/moments_page/moment_card_menu_model.h"

#include <QHash>
#include <QUrl>

#include "core/services/api/auth_service.h"
#include "core/services/api/report_service.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "features/moments/pages/moments_page/card_menu_placement.h"
#include "features/moments/pages/moments_page/moment_menu_entry.h"
#include "features/moments/providers/moment_notifier.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QString kFailed = QStringLiteral("操作失败");
const QUrl kDialog(QStringLiteral("qrc:/Lanmere/Moments/pages/moments_page/MomentDialog.qml"));
const QUrl kReportDialog(QStringLiteral("qrc:/Lanmere/Moments/pages/moments_page/MomentReportDialog.qml"));
// The position of "删除" in the button list of confirmDelete(), counted from 0; it must change if
// the buttons are reordered.
constexpr int kDeleteButton = 1;

} // namespace

// The order counts, because report() turns the dialog's answer into a position in this list. The
// wording counts too: reportReasonId() looks the labels up as they stand here, and a label changed
// in one place only would be filed as "other".
const QStringList MomentCardMenuModel::kReportReasons{QStringLiteral("色情低俗"), QStringLiteral("违法违规"),
                                                      QStringLiteral("诈骗信息"), QStringLiteral("人身攻击"),
                                                      QStringLiteral("其他")};

MomentCardMenuModel::MomentCardMenuModel(QObject *parent) : ViewModel(parent) {}

MomentCardMenuModel::~MomentCardMenuModel() = default;

void MomentCardMenuModel::attach(ProviderContainer &container)
{
    m_moments = container.read(momentProvider);
    m_snackBar = container.read(appSnackBarProvider);
    m_dialogs = container.read(appDialogsProvider);
    m_reports = container.read(reportServiceProvider);
}

QPointF MomentCardMenuModel::position(qreal x, qreal y, qreal windowWidth, qreal windowHeight) const
{
    // The placement works on the window's size as well as the press point, so both have to be in
    // the same coordinates.
    return CardMenuPlacement::position(QPointF(x, y), QSizeF(windowWidth, windowHeight));
}

bool MomentCardMenuModel::isOwn(const Moment &moment) const
{
    if (!container())
        return false;
    const AuthState &session = container()->read(authServiceProvider)->state();
    // Being signed in is not enough: the user record must be there too before its id can be
    // compared with the author's.
    return session.isAuthenticated() && session.user && session.user->id == moment.userId;
}

QVariantList MomentCardMenuModel::entries(bool isOwnMoment) const
{
    // The entries are wrapped as variants so that QML can go through them as a plain list.
    QVariantList out;
    for (const MomentMenuEntry &entry : MomentMenuEntry::forMoment(isOwnMoment))
        out.append(QVariant::fromValue(entry));
    return out;
}

void MomentCardMenuModel::act(const Moment &moment, const QString &key)
{
    // The holder is null until attach() has run, so this check also covers the dialogs, reports
    // and bars used further on.
    if (!m_moments)
        return;
    GlobalHaptics::selection(container());
    // Setting private, hiding and blocking act at once, while delete and report open a dialog
    // first. The block entry takes the author's id where the others take the moment's.
    if (key == QLatin1String("private"))
        settle(m_moments->setPrivate(moment.id), QStringLiteral("已设为私密"), key, kFailed);
    else if (key == QLatin1String("delete"))
        confirmDelete(moment);
    else if (key == QLatin1String("hide"))
        settle(m_moments->blockMoment(moment.id), QStringLiteral("已屏蔽该动态"), key, kFailed);
    else if (key == QLatin1String("block"))
        settle(m_moments->blockUser(moment.userId), QStringLiteral("已屏蔽 ") + moment.userName + QStringLiteral(" 的动态"),
               key, kFailed);
    else if (key == QLatin1String("report"))
        report(moment);
}

void MomentCardMenuModel::opening()
{
    GlobalHaptics::medium(container());
}

void MomentCardMenuModel::settle(QCoro::Task<bool> action, QString doneText, QString key, QString failedText)
{
    // The texts and the key are captured by value because the answer arrives after settle() has
    // returned. The signal is sent only on success, so a page showing the moment stays open when
    // the action failed.
    run(std::move(action), [this, doneText, key, failedText](bool ok) {
        showResult(ok ? doneText : failedText, ok);
        if (ok)
            Q_EMIT succeeded(key);
    });
}

// The bar waits for the server: a delete it refused is not reported as done.
void MomentCardMenuModel::confirmDelete(const Moment &moment)
{
    const int dialog = m_dialogs->open(
        kDialog,
        {{QStringLiteral("title"), QStringLiteral("确认删除")},
         {QStringLiteral("message"), QStringLiteral("删除后将无法恢复，确定要删除这条动态吗？")},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "momentDeleteCancel"),
                                                  appDialogButton(QStringLiteral("删除"), "destructive", "momentDeleteConfirm")}}});
    // 0 means there is no dialog to wait for, so nothing is deleted.
    if (dialog == 0)
        return;
    // Only the id is kept: the caller's moment is a reference and may be gone by the time the user
    // answers.
    const QString id = moment.id;
    run(m_dialogs->result(dialog), [this, id](int answer) {
        // Any answer but the delete button leaves the moment alone. The failure text is read at
        // this point, so the one set when the user confirms is the one used.
        if (answer == kDeleteButton)
            settle(m_moments->deleteMoment(id), QStringLiteral("动态已删除"), QStringLiteral("delete"), m_deleteFailureText);
    });
}

void MomentCardMenuModel::report(const Moment &moment)
{
    const int dialog = m_dialogs->open(kReportDialog, {{QStringLiteral("reasons"), kReportReasons}});
    if (dialog == 0)
        return;
    // The moment is copied into the callback, since the dialog outlasts this call. The range check
    // comes before the lookup: answer 1 picks the first reason, answer 5 the last, and anything
    // outside is dropped.
    run(m_dialogs->result(dialog), [this, moment](int answer) {
        // Answer 0 is "取消"; the reasons follow it.
        if (answer >= 1 && answer <= kReportReasons.size())
            submitReport(moment, kReportReasons.at(answer - 1));
    });
}

// The report reaches moderation, and the moment leaves this user's feed as soon as it did.
// "举报已提交" with nothing sent would tell the user moderation heard of something it never
// did, so the moderation's report endpoint (the one that takes any target type) is asked.
void MomentCardMenuModel::submitReport(const Moment &moment, const QString &reason)
{
    const QString id = moment.id;
    // The service gets both the moderation's reason id and the label the user picked, so "违法违规"
    // can still be told from "其他" although both are sent as "other".
    run(m_reports->submit(id, QStringLiteral("moment"), reportReasonId(reason), reason),
        [this, id](const ApiResponse<> &reply) {
            // A refused report stops here: the moment is not blocked and succeeded is not sent, so
            // the user can try again.
            if (!reply.isSuccess()) {
                showResult(kFailed, false);
                return;
            }
            // The outcome of hiding the moment is ignored on purpose: the report has already been
            // accepted, and the bar speaks of that alone.
            run(m_moments->blockMoment(id), [](bool) {});
            showResult(QStringLiteral("举报已提交，感谢您的反馈"), true);
            Q_EMIT succeeded(QStringLiteral("report"));
        });
}

QString MomentCardMenuModel::reportReasonId(const QString &label)
{
    // The moderation's own reasons; "违法违规" has none of its own.
    static const QHash<QString, QString> ids{{QStringLiteral("色情低俗"), QStringLiteral("porn")},
                                             {QStringLiteral("诈骗信息"), QStringLiteral("fake")},
                                             {QStringLiteral("人身攻击"), QStringLiteral("harassment")}};
    // Labels missing from the table, among them "其他", fall back to "other", so the service is
    // given a reason id in every case.
    return ids.value(label, QStringLiteral("other"));
}

void MomentCardMenuModel::showResult(const QString &text, bool ok)
{
    // Success and failure bars differ in text and colour only; both sit at the bottom edge. The
    // bar is moved into the call and must not be used after it.
    PlainSnackBar bar;
    bar.text = text;
    bar.colour = QColor::fromRgba(ok ? AppSnackBar::kSuccessColour : AppSnackBar::kFailureColour);
    bar.form = SnackBarForm::bottomEdge;
    m_snackBar->showPlain(std::move(bar));
}

} // namespace lanmere
