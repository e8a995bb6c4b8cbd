#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

namespace lanmere {

class ApiClient;
class AuthService;
class UploadService;

// Makes the picture picked during registration the new account's avatar: uploaded, set with
// PUT "/user/me" and the user reloaded into the session. It belongs to no page, because the
// sign-in redirect may close the registration page before the registration's reply reaches
// it; it stops as soon as the account `uuid` is no longer the one signed in. Every failure
// is silent.
QCoro::Task<> uploadNewAccountAvatar(std::shared_ptr<UploadService> uploads, std::shared_ptr<ApiClient> client,
                                     std::shared_ptr<AuthService> auth, QString path, QString uuid);

} // namespace lanmere
