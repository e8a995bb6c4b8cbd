#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace lanmere {

struct MultipartFile
{
    QString fieldName;
    QString fileName;
    QString contentType;
    QByteArray bytes;
    // When set, the part holds this file instead of `bytes`, read afresh for every attempt.
    QString path = {};
};

struct MultipartBody
{
    QByteArray contentType; // "multipart/form-data; boundary=…"
    QByteArray bytes;
};

// A multipart form as a value: a retried or failed-over upload encodes its body again.
struct MultipartForm
{
    QList<std::pair<QString, QString>> fields;
    QList<MultipartFile> files;

    // The "multipart/form-data" body, under a fresh random boundary; nothing when a file
    // part's file cannot be read.
    std::optional<MultipartBody> build() const;
};

} // namespace lanmere
