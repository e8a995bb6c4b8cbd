/*
 * Turns the bytes of one HTTP response into status, headers and body through a state machine that
 * feed() drives. Line-based states go through takeLine(), which keeps an unfinished line between
 * calls, while body states copy bytes and count down m_remaining. The end of the head picks the
 * framing: none, chunked, a known length or up to the close. Done and Failed are final, and the
 * caller has to report the peer's close through finishAtClose(), as a body without a length ends
 * no other way.
 */
#include "http_response_parser.h"

#include <algorithm>

namespace lanmere {

namespace {

constexpr qsizetype maxLine = 16 * 1024;
constexpr qsizetype maxHead = 64 * 1024;

// Digits only: a sign, spaces or a suffix make the value unusable for framing.
qint64 parseNumber(QByteArrayView text, int base)
{
    // Sixteen decimal digits fit in a qint64, but sixteen hex digits may not: ffffffffffffffff
    // overflows, ok turns false and the result is -1.
    if (text.isEmpty() || text.size() > 16)
        return -1;
    bool ok = false;
    const qint64 value = QByteArray(text.data(), text.size()).toLongLong(&ok, base);
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [base](char c) {
        return (c >= '0' && c <= '9') || (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    });
    return ok && digitsOnly ? value : -1;
}

} // namespace

QByteArray HttpResponseParser::header(QByteArrayView name) const
{
    for (const auto &[key, value] : m_headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Moves one line from data to line, without its line end. False means either that the line is
// incomplete, with its start kept in m_line and data emptied, or that it was too long and the
// state is now Failed; feed()'s loop ends in both cases. "Conte" followed by "nt-Length: 5\r\n"
// gives one line on the second call.
bool HttpResponseParser::takeLine(QByteArrayView &data, QByteArray &line)
{
    const qsizetype end = data.indexOf('\n');
    const QByteArrayView piece = end < 0 ? data : data.first(end);
    // Tested before appending, so m_line never grows past the limit.
    if (m_line.size() + piece.size() > maxLine) {
        fail();
        return false;
    }
    m_line.append(piece);
    if (end < 0) {
        data = {};
        return false;
    }
    data = data.sliced(end + 1);
    line = std::exchange(m_line, {});
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

void HttpResponseParser::startResponse(QByteArrayView line)
{
    // "HTTP/1.1 200 OK"; the reason may be empty or missing.
    const bool shaped = line.size() >= 12 && line.startsWith("HTTP/1.") && line[8] == ' '
                        && (line.size() == 12 || line[12] == ' ');
    // In "HTTP/1.1 200 OK" the minor version is at index 7, a space at 8 and the status at 9 to
    // 11; the shortest accepted line has 12 characters.
    const qint64 status = shaped ? parseNumber(line.sliced(9, 3), 10) : -1;
    if (status < 100) {
        fail();
        return;
    }
    m_status = int(status);
    m_http10 = line[7] == '0';
    // Drops the headers of an interim answer, which must not mix with the final ones.
    m_headers.clear();
    m_state = State::Headers;
}

void HttpResponseParser::endOfHead()
{
    if (m_status < 200) {
        m_status = 0; // interim answer: the real one follows
        m_state = State::StatusLine;
        return;
    }
    // These statuses have no body, whatever the headers announce.
    if (m_status == 204 || m_status == 304) {
        m_state = State::Done;
        return;
    }
    // Looked at before Content-Length, so a transfer coding wins when both are present.
    const QByteArray coding = header("transfer-encoding").trimmed().toLower();
    if (!coding.isEmpty()) {
        if (!coding.endsWith("chunked")) {
            // m_remaining is still -1 here, which the Body state reads as no known length.
            m_state = State::Body; // not chunked at the end: the body runs to the close
            m_runsToClose = true;
            return;
        }
        m_state = State::ChunkSize;
        return;
    }
    qint64 length = -1;
    for (const auto &[key, value] : m_headers) {
        if (key.compare("content-length", Qt::CaseInsensitive) != 0)
            continue;
        const qint64 announced = parseNumber(value.trimmed(), 10);
        // Repeated equal lengths pass: 5 and 5 give 5, while 5 and 6 fail.
        if (announced < 0 || (length >= 0 && announced != length)) {
            fail(); // two lengths that disagree: the framing cannot be trusted
            return;
        }
        length = announced;
    }
    m_remaining = length;
    m_runsToClose = length < 0;
    // A zero length must end here, since the Body state would wait for a byte that never comes.
    m_state = length == 0 ? State::Done : State::Body;
}

void HttpResponseParser::feed(QByteArrayView data)
{
    QByteArray line;
    while (!data.isEmpty() && m_state != State::Done && m_state != State::Failed) {
        switch (m_state) {
        case State::StatusLine:
            if (!takeLine(data, line))
                break;
            m_headBytes = line.size();
            if (line.isEmpty() && m_status == 0)
                break; // tolerated blank line before an answer
            startResponse(line);
            break;
        case State::Headers:
        case State::Trailers: {
            if (!takeLine(data, line))
                break;
            // The 2 stands for the line end that takeLine() removed.
            m_headBytes += line.size() + 2;
            if (m_headBytes > maxHead) {
                fail();
                break;
            }
            if (line.isEmpty()) {
                if (m_state == State::Trailers)
                    m_state = State::Done;
                else
                    endOfHead();
                break;
            }
            // Trailer fields are dropped, so header() shows only the head.
            if (m_state == State::Trailers)
                break;
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                fail();
                break;
            }
            m_headers.append({line.first(colon).trimmed(), line.sliced(colon + 1).trimmed()});
            break;
        }
        case State::Body: {
            const qsizetype take = m_remaining < 0 ? data.size() : qsizetype(std::min<qint64>(m_remaining, data.size()));
            m_body.append(data.first(take));
            data = data.sliced(take);
            // The first test keeps a remaining count of -1 untouched, so such a body goes on until
            // the close.
            if (m_remaining >= 0 && (m_remaining -= take) == 0)
                m_state = State::Done;
            break;
        }
        case State::ChunkSize: {
            if (!takeLine(data, line))
                break;
            const qsizetype extension = line.indexOf(';');
            // A chunk extension is cut off: "1a;x=y" gives 26 bytes.
            const qint64 size = parseNumber(QByteArrayView(line).first(extension < 0 ? line.size() : extension).trimmed(), 16);
            if (size < 0) {
                fail();
                break;
            }
            m_remaining = size;
            m_state = size == 0 ? State::Trailers : State::ChunkData;
            // Trailers get a size budget of their own instead of what the head left over.
            m_headBytes = 0;
            break;
        }
        case State::ChunkData: {
            const qsizetype take = qsizetype(std::min<qint64>(m_remaining, data.size()));
            m_body.append(data.first(take));
            data = data.sliced(take);
            if ((m_remaining -= take) == 0)
                m_state = State::ChunkEnd;
            break;
        }
        case State::ChunkEnd:
            if (!takeLine(data, line))
                break;
            // Anything but an empty line after the chunk's data means its size was wrong.
            if (!line.isEmpty())
                fail();
            else
                m_state = State::ChunkSize;
            break;
        case State::Done:
        case State::Failed:
            break;
        }
    }
    // Once set it stays set, also when the extra bytes come in a later call after Done.
    m_trailingBytes = m_trailingBytes || (m_state == State::Done && !data.isEmpty());
}

bool HttpResponseParser::leavesConnectionOpen() const
{
    if (m_state != State::Done || m_runsToClose || m_trailingBytes)
        return false;
    bool close = false;
    bool keepAlive = false;
    // Goes through all headers, as Connection may be repeated and header() gives only the first.
    for (const auto &[key, value] : m_headers) {
        if (key.compare("connection", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &option : value.split(',')) {
            close = close || option.trimmed().compare("close", Qt::CaseInsensitive) == 0;
            keepAlive = keepAlive || option.trimmed().compare("keep-alive", Qt::CaseInsensitive) == 0;
        }
    }
    // "close" wins when both options are present.
    return !close && (!m_http10 || keepAlive);
}

void HttpResponseParser::finishAtClose()
{
    // Only a body without a known length may end here; a Content-Length body cut short fails.
    if (m_state == State::Body && m_remaining < 0)
        m_state = State::Done;
    else if (m_state != State::Done)
        fail();
}

} // namespace lanmere
