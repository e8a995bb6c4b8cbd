/*
 * Answers for a device without biometrics: the check gives false and a request throws.
 */
#include "biometric_auth.h"

namespace lanmere {

QCoro::Task<bool> UnsupportedBiometricAuth::canCheckBiometrics()
{
    co_return false;
}

QCoro::Task<bool> UnsupportedBiometricAuth::authenticate(QString, Options)
{
    throw BiometricAuthError{QStringLiteral("biometric authentication is not available")};
    // Never reached, but makes this a coroutine, so awaiting the task raises the error.
    co_return false;
}

const Provider<BiometricAuth> biometricAuthProvider{
    "biometricAuth", [](ProviderContainer &) { return std::make_shared<UnsupportedBiometricAuth>(); }};

} // namespace lanmere
