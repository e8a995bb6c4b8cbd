#include "api_multipart.h"

#include <QFile>
#include <QRandomGenerator>

namespace lanmere {

namespace {

// Names go inside a quoted header parameter: quotes and line breaks must not end it early
// or start another header.
QByteArray quotedParameter(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    utf8.replace("\r\n", "%0D%0A").replace('\r', "%0D").replace('\n', "%0A").replace('"', "%22");
    return '"' + utf8 + '"';
}

QByteArray headerValue(const QString &text)
{
    QByteArray latin = text.toLatin1();
    latin.replace('\r', "").replace('\n', "");
    return latin;
}

} // namespace

std::optional<MultipartBody> MultipartForm::build() const
{
    // 192 random bits: no part's content will hold the delimiter by chance.
    QByteArray random(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
    const QByteArray boundary = "lanmere-" + random.toHex();

    MultipartBody body;
    body.contentType = "multipart/form-data; boundary=" + boundary;
    const auto part = [&](const QByteArray &headers, const QByteArray &content) {
        body.bytes += "--" + boundary + "\r\n" + headers + "\r\n" + content + "\r\n";
    };
    for (const auto &[name, value] : fields)
        part("Content-Disposition: form-data; name=" + quotedParameter(name) + "\r\n", value.toUtf8());
    for (const MultipartFile &file : files) {
        QByteArray headers = "Content-Disposition: form-data; name=" + quotedParameter(file.fieldName)
                             + "; filename=" + quotedParameter(file.fileName) + "\r\n";
        if (!file.contentType.isEmpty())
            headers += "Content-Type: " + headerValue(file.contentType) + "\r\n";
        if (file.path.isEmpty()) {
            part(headers, file.bytes);
            continue;
        }
        QFile source(file.path);
        if (!source.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray content = source.readAll();
        if (source.error() != QFileDevice::NoError)
            return std::nullopt;
        part(headers, content);
    }
    body.bytes += "--" + boundary + "--\r\n";
    return body;
}

} // namespace lanmere
