#pragma once

#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

#include "core/platform/biometric_auth.h"
#include "core/router/app_router.h"
#include "core/utils/json/json_write.h"
#include "features/settings/pages/privacy_settings_page/privacy_settings_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/dialog_host_qml.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

// A biometric authenticator the test scripts: whether the device has one, and how a request
// ends (true, false, or raising).
class ScriptedBiometricAuth final : public BiometricAuth
{
public:
    bool supported = false;
    std::optional<bool> answer; // none: the request raises
    QStringList reasons;
    Options lastOptions;

    QCoro::Task<bool> canCheckBiometrics() override { co_return supported; }
    QCoro::Task<bool> authenticate(QString reason, Options options) override
    {
        reasons.append(reason);
        lastOptions = options;
        if (!answer)
            throw BiometricAuthError{QStringLiteral("no biometrics-only request here")};
        co_return *answer;
    }
};

// The privacy page under the dialog host, on a router that follows only the route table (at
// "/home" with the page pushed over it), a signed-in session, bars shown, the server's copy
// of the choices, the blocked list and the devices as given.
struct PrivacyScreen
{
    static inline const QString kPrivacy = QStringLiteral("/api/v1/user/privacy");
    static inline const QString kBlocked = QStringLiteral("/api/v1/user/blocked");
    static inline const QString kDevices = QStringLiteral("/api/v1/user/devices");
    static inline const QString kTerminate = QStringLiteral("/api/v1/user/sessions/terminate-others");
    static inline const QString kTwoStep = QStringLiteral("/api/v1/user/two-step");
    static inline const QString kAccount = QStringLiteral("/api/v1/user/account");

    ScreenFixture screen{QSize(520, 1400)};
    RecordingHaptics haptics;
    std::shared_ptr<ScriptedBiometricAuth> biometrics = std::make_shared<ScriptedBiometricAuth>();
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    std::shared_ptr<AppRouter> router;
    std::unique_ptr<ShownBars> shown;
    std::optional<QCoro::Task<QVariant>> pushed;

    explicit PrivacyScreen(const QByteArray &privacyReply = R"({"code":0,"data":{}})",
                           const QByteArray &blockedReply = R"({"code":0,"data":{"list":[]}})",
                           const QByteArray &devicesReply = R"({"code":0,"data":{"devices":[{"device_id":"a"},{"device_id":"b"}]}})")
    {
        useTableOnlyRouter(screen.container);
        screen.container.overrideWithValue(biometricAuthProvider, std::static_pointer_cast<BiometricAuth>(biometrics));
        screen.backend.setRoute("GET", kPrivacy, FakeReply::jsonText(privacyReply.toStdString()));
        screen.backend.setRoute("GET", kBlocked, FakeReply::jsonText(blockedReply.toStdString()));
        screen.backend.setRoute("GET", kDevices, FakeReply::jsonText(devicesReply.toStdString()));
        screen.waitForStartup();
        signIn(screen.container);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        shown = std::make_unique<ShownBars>(bars);
        dialogs = screen.container.read(appDialogsProvider);
        router = screen.container.read(appRouterProvider);
        router->go(QStringLiteral("/home"));
    }
    ~PrivacyScreen()
    {
        screen.unload();
        bars->removeHost();
    }

    bool open(bool embedded = false)
    {
        if (!embedded)
            pushed.emplace(router->pushPage(QStringLiteral("PrivacySettingsPage"), {{QStringLiteral("embedded"), false}}));
        const QByteArray qml = pageUnderDialogsQml("Lanmere.Settings", "PrivacySettingsPage", {"embedded"});
        if (!screen.loadQml(qml, {{QStringLiteral("embedded"), embedded}}))
            return false;
        screen.settle();
        return true;
    }

    PrivacySettingsViewModel *model() const { return screen.page()->findChild<PrivacySettingsViewModel *>(); }
    QString text(const char *name, const char *property = "text") const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item ? item->property(property).toString() : QStringLiteral("<none>");
    }
    // The value text a row shows at its end.
    QString value(const char *row) const { return text(row, "value"); }
    bool shows(const char *name) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    bool isOn(const char *row) const { return screen.find(QString::fromLatin1(row))->property("isOn").toBool(); }
    void click(const char *name)
    {
        QVERIFY2(screen.click(QString::fromLatin1(name)), name);
        screen.settle();
    }
    void type(const char *name, const QString &text)
    {
        QVERIFY2(screen.type(QString::fromLatin1(name), text), name);
        screen.settle();
    }
    // The body of the only request to `path`, compact in its key order.
    QString onlyBody(const QString &path) const
    {
        const QList<RecordedRequest> sent = screen.backend.requestsTo(path);
        if (sent.size() != 1 || !sent[0].json)
            return QStringLiteral("<%1 requests>").arg(sent.size());
        return QString::fromStdString(json::write(*sent[0].json));
    }
    QString dialogTitle() const
    {
        return dialogs->state().isEmpty() ? QString()
                                          : dialogs->state().constLast().properties.value(QStringLiteral("title")).toString();
    }
    // The bars shown since the last call, oldest first, once every bar waiting has had its turn.
    QStringList newBars()
    {
        screen.settle();
        for (int turn = 0; turn < 10 && !bars->state().isEmpty(); ++turn) {
            screen.clock.advance(std::chrono::milliseconds(4500));
            screen.settle();
        }
        return std::exchange(shown->texts, {});
    }
};

} // namespace lanmere::testing
