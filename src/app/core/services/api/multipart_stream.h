#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace lanmere {

// A request body made of pieces held in memory and files read as it is written, so an upload
// of any size never sits in memory whole. Random access (a redirect sends it again from the
// start); its size is fixed when the pieces are added. A file that shrinks meanwhile makes
// the read fail rather than send a short body.
class MultipartStream final : public QIODevice
{
public:
    MultipartStream() = default;
    ~MultipartStream() override;

    void append(QByteArray bytes);
    // False when the file cannot be opened for reading.
    bool appendFile(const QString &path);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_total; }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    struct Piece
    {
        qint64 start = 0;
        qint64 size = 0;
        QByteArray bytes;
        std::unique_ptr<QFile> file; // set for a file piece
    };

    std::vector<Piece> m_pieces;
    qint64 m_total = 0;
    qint64 m_offset = 0;
};

} // namespace lanmere
