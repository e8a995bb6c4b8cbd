#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

class QHttpMultiPart;
class QObject;

namespace lanmere {

struct MultipartFile
{
    QString fieldName;
    QString fileName;
    QString contentType;
    QByteArray bytes;
};

// A multipart form as a value: a retried or failed-over upload builds its body again.
struct MultipartForm
{
    QList<std::pair<QString, QString>> fields;
    QList<MultipartFile> files;

    // A fresh "multipart/form-data" body owned by `parent`.
    QHttpMultiPart *build(QObject *parent) const;
};

} // namespace lanmere
