#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "core/platform/biometric_auth.h"
#include "core/utils/json/json_write.h"
#include "features/settings/pages/privacy_settings_page/privacy_settings_view_model.h"
#include "features/settings/pages/settings_screen.h"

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

// The privacy page with the server's copy of the choices, the blocked list and the devices as
// given, and a scripted biometric authenticator.
struct PrivacyScreen : SettingsScreen
{
    static inline const QString kPrivacy = QStringLiteral("/api/v1/user/privacy");
    static inline const QString kBlocked = QStringLiteral("/api/v1/user/blocked");
    static inline const QString kDevices = QStringLiteral("/api/v1/user/devices");
    static inline const QString kTerminate = QStringLiteral("/api/v1/user/sessions/terminate-others");
    static inline const QString kTwoStep = QStringLiteral("/api/v1/user/two-step");
    static inline const QString kAccount = QStringLiteral("/api/v1/user/account");

    std::shared_ptr<ScriptedBiometricAuth> biometrics;

    explicit PrivacyScreen(const QByteArray &privacyReply = R"({"code":0,"data":{}})",
                           const QByteArray &blockedReply = R"({"code":0,"data":{"list":[]}})",
                           const QByteArray &devicesReply = R"({"code":0,"data":{"devices":[{"device_id":"a"},{"device_id":"b"}]}})")
        : SettingsScreen(QSize(520, 1400), [&](ScreenFixture &screen) {
              screen.backend.setRoute("GET", kPrivacy, FakeReply::jsonText(privacyReply.toStdString()));
              screen.backend.setRoute("GET", kBlocked, FakeReply::jsonText(blockedReply.toStdString()));
              screen.backend.setRoute("GET", kDevices, FakeReply::jsonText(devicesReply.toStdString()));
          }),
          biometrics(std::make_shared<ScriptedBiometricAuth>())
    {
        screen.container.overrideWithValue(biometricAuthProvider, std::static_pointer_cast<BiometricAuth>(biometrics));
    }

    bool open(bool embedded = false) { return SettingsScreen::open("PrivacySettingsPage", embedded); }
    PrivacySettingsViewModel *model() const { return screen.page()->findChild<PrivacySettingsViewModel *>(); }
    // The value text a row shows at its end.
    QString value(const char *row) const { return text(row, "value"); }
    bool isOn(const char *row) const { return screen.find(QString::fromLatin1(row))->property("isOn").toBool(); }
    void click(const char *name) { answer(name); }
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
};

} // namespace lanmere::testing
