#pragma once

#include <QFile>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <vector>

#include "core/services/e2ee/rsa_jwk.h"
#include "core/services/e2ee/rsa_key.h"
#include "support/test_paths.h"

// Fixed RSA-2048 key pairs (made by the independent script in interop/) so the tests need no
// key generation, which is slow under the sanitizers.
namespace lanmere::testing {

struct E2EETestKeyPair
{
    QString publicJwk;
    QString privateJwk;
};

inline QString e2eeInteropDir()
{
    return testsSourceDir() + QStringLiteral("/core/services/e2ee/interop");
}

inline const QList<E2EETestKeyPair> &e2eeTestKeys()
{
    static const QList<E2EETestKeyPair> keys = [] {
        QList<E2EETestKeyPair> result;
        QFile file(e2eeInteropDir() + QStringLiteral("/test_keys.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("missing e2ee test keys");
        const auto array = boost::json::parse(file.readAll().toStdString()).as_array();
        for (const auto &pair : array) {
            const auto &object = pair.as_object();
            result.append({QString::fromStdString(std::string(object.at("public_jwk").as_string())),
                           QString::fromStdString(std::string(object.at("private_jwk").as_string()))});
        }
        return result;
    }();
    return keys;
}

// The private key of test pair `index`, read once.
inline const crypto::RsaKey &e2eeTestPrivateKey(int index)
{
    static const std::vector<crypto::RsaKey> keys = [] {
        std::vector<crypto::RsaKey> result;
        for (const auto &pair : e2eeTestKeys())
            result.push_back(*crypto::rsaPrivateKeyFromJwk(pair.privateJwk));
        return result;
    }();
    return keys.at(std::size_t(index));
}

} // namespace lanmere::testing
