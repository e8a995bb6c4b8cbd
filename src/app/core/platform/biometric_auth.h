#pragma once

#include <QString>

#include <QCoroTask>

#include "core/state/provider.h"

namespace lanmere {

// The device's biometric authenticator (fingerprint, face). A request it cannot serve raises
// BiometricAuthError; a user who cancels or fails the check is an answer of false.
class BiometricAuth
{
public:
    struct Options
    {
        // No fallback to the device PIN or password.
        bool biometricOnly = false;
        // The platform shows its own dialogs for errors such as no enrolled finger.
        bool useErrorDialogs = true;
        // The request survives the application going to the background.
        bool stickyAuth = false;
        bool sensitiveTransaction = true;
    };

    virtual ~BiometricAuth() = default;

    // Whether the device can check biometrics at all.
    virtual QCoro::Task<bool> canCheckBiometrics() = 0;
    virtual QCoro::Task<bool> authenticate(QString reason, Options options) = 0;
};

struct BiometricAuthError
{
    QString message;
};

// Where no authenticator is reachable: the device supports none, and a request raises.
class UnsupportedBiometricAuth final : public BiometricAuth
{
public:
    QCoro::Task<bool> canCheckBiometrics() override;
    QCoro::Task<bool> authenticate(QString reason, Options options) override;
};

extern const Provider<BiometricAuth> biometricAuthProvider;

} // namespace lanmere
