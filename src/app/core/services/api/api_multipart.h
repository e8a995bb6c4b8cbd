#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

#include "core/services/api/multipart_stream.h"

namespace lanmere {

struct MultipartFile
{
    QString fieldName;
    QString fileName;
    QString contentType;
    QByteArray bytes;
    // When set, the part holds this file instead of `bytes`, opened afresh for every attempt
    // and streamed from disk.
    QString path = {};
};

struct MultipartBody
{
    QByteArray contentType; // "multipart/form-data; boundary=…"
    std::shared_ptr<MultipartStream> stream; // open, at its start; files are read as it is sent
};

// A multipart form as a value: a retried or failed-over upload encodes its body again.
struct MultipartForm
{
    QList<std::pair<QString, QString>> fields;
    QList<MultipartFile> files;

    // The "multipart/form-data" body, under a fresh random boundary; nothing when a file
    // part's file cannot be opened.
    std::optional<MultipartBody> build() const;
};

} // namespace lanmere
