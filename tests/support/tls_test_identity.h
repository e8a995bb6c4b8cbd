#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace lanmere::testing {

// A self-signed certificate for 127.0.0.1 and its key, made fresh at run time so no key
// lives in the sources. Trusted by nobody until a test adds it as a CA.
struct TlsTestIdentity
{
    QSslCertificate certificate;
    QSslKey key;

    static TlsTestIdentity generate();
};

} // namespace lanmere::testing
