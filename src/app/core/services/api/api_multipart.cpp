#include "api_multipart.h"

#include <QRandomGenerator>

#include <utility>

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
    body.stream = std::make_shared<MultipartStream>();
    QByteArray pending; // the text up to the next file piece
    const QByteArray delimiter = "--" + boundary + "\r\n";
    for (const auto &[name, value] : fields)
        pending += delimiter + "Content-Disposition: form-data; name=" + quotedParameter(name) + "\r\n\r\n" + value.toUtf8() + "\r\n";
    for (const MultipartFile &file : files) {
        pending += delimiter + "Content-Disposition: form-data; name=" + quotedParameter(file.fieldName)
                   + "; filename=" + quotedParameter(file.fileName) + "\r\n";
        if (!file.contentType.isEmpty())
            pending += "Content-Type: " + headerValue(file.contentType) + "\r\n";
        pending += "\r\n";
        if (file.path.isEmpty()) {
            pending += file.bytes;
        } else {
            body.stream->append(std::exchange(pending, {}));
            if (!body.stream->appendFile(file.path))
                return std::nullopt;
        }
        pending += "\r\n";
    }
    pending += "--" + boundary + "--\r\n";
    body.stream->append(std::move(pending));
    if (!body.stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    return body;
}

} // namespace lanmere
