#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <utility>

namespace lanmere {

// Reads one HTTP/1.x response as its bytes arrive, in pieces of any size: interim 1xx
// answers are skipped, the body is framed by chunked coding, Content-Length or the end of
// the connection. Head lines and the head as a whole are bounded, so a hostile peer cannot
// grow them without limit.
class HttpResponseParser
{
public:
    enum class State { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done, Failed };

    // Consumes all of `data`; bytes after a complete response are ignored (and noted).
    void feed(QByteArrayView data);
    // The peer closed the connection: ends a body that runs to the close, fails anything
    // else that is incomplete.
    void finishAtClose();

    State state() const { return m_state; }
    bool isDone() const { return m_state == State::Done; }
    bool hasFailed() const { return m_state == State::Failed; }
    // The final (non-1xx) status and head have been read.
    bool hasHead() const { return m_status >= 200; }
    int status() const { return m_status; }
    // First header of that name, case-insensitive; empty when absent.
    QByteArray header(QByteArrayView name) const;
    const QByteArray &body() const { return m_body; }
    // The response ended by its own framing, nothing followed it, and the server leaves the
    // connection open for another request (HTTP/1.1 unless told "close", HTTP/1.0 only when
    // told "keep-alive").
    bool leavesConnectionOpen() const;

private:
    bool takeLine(QByteArrayView &data, QByteArray &line);
    void startResponse(QByteArrayView statusLine);
    void endOfHead();
    void fail() { m_state = State::Failed; }

    State m_state = State::StatusLine;
    QByteArray m_line;       // a line that is not complete yet
    qsizetype m_headBytes = 0;
    int m_status = 0;
    bool m_http10 = false;
    bool m_runsToClose = false;
    bool m_trailingBytes = false;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    qint64 m_remaining = -1; // of a Content-Length body or of the current chunk
    QByteArray m_body;
};

} // namespace lanmere
