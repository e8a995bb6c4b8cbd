#include "api_multipart.h"

#include <QHttpMultiPart>
#include <QNetworkRequest>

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

QHttpMultiPart *MultipartForm::build(QObject *parent) const
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    for (const auto &[name, value] : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quotedParameter(name));
        part.setBody(value.toUtf8());
        multiPart->append(part);
    }
    for (const MultipartFile &file : files) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          "form-data; name=" + quotedParameter(file.fieldName) + "; filename=" + quotedParameter(file.fileName));
        if (!file.contentType.isEmpty())
            part.setRawHeader("Content-Type", headerValue(file.contentType));
        part.setBody(file.bytes);
        multiPart->append(part);
    }
    return multiPart;
}

} // namespace lanmere
