/*
 * Presents memory and file pieces as one random-access device. Appending records the running total
 * as the piece's start, which keeps m_pieces sorted and without gaps, and readData relies on that
 * to find the piece under m_offset and to read on across boundaries.
 */
#include "core/services/api/multipart_stream.h"

#include <algorithm>
#include <cstring>

namespace lanmere {

MultipartStream::~MultipartStream() = default;

void MultipartStream::append(QByteArray bytes)
{
    if (bytes.isEmpty())
        return;
    Piece piece;
    piece.start = m_total;
    piece.size = bytes.size();
    piece.bytes = std::move(bytes);
    m_total += piece.size;
    m_pieces.push_back(std::move(piece));
}

bool MultipartStream::appendFile(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly) || file->isSequential())
        return false;
    Piece piece;
    piece.start = m_total;
    piece.size = file->size();
    piece.file = std::move(file);
    m_total += piece.size;
    m_pieces.push_back(std::move(piece));
    return true;
}

bool MultipartStream::seek(qint64 pos)
{
    if (pos < 0 || pos > m_total || !QIODevice::seek(pos))
        return false;
    m_offset = pos;
    return true;
}

qint64 MultipartStream::readData(char *data, qint64 maxSize)
{
    qint64 done = 0;
    while (done < maxSize && m_offset < m_total) {
        // The last piece starting at or before the offset. With starts 0, 100 and 350, offset 120
        // finds 350 as the first later start; one step back gives 100, and within is 20.
        const auto piece = std::upper_bound(m_pieces.begin(), m_pieces.end(), m_offset,
                                            [](qint64 offset, const Piece &p) { return offset < p.start; }) - 1;
        const qint64 within = m_offset - piece->start;
        qint64 count = std::min(maxSize - done, piece->size - within);
        if (!piece->file) {
            std::memcpy(data + done, piece->bytes.constData() + within, size_t(count));
        } else {
            // Reading straight on needs no seek; only a rewind or jump does.
            if (piece->file->pos() != within && !piece->file->seek(within))
                return -1;
            count = piece->file->read(data + done, count);
            if (count <= 0)
                return -1; // the file shrank or failed since it was measured
        }
        done += count;
        m_offset += count;
    }
    return done;
}

} // namespace lanmere
