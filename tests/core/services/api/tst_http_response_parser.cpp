/*
 * Drives HttpResponseParser with raw bytes and no socket, checking where a response ends, what is
 * refused, and whether the connection may carry another request. A test feeds bytes, calls
 * finishAtClose when the peer is meant to have closed, and then reads the state, status, body and
 * headers. The order matters: the close can complete a body that has no declared length, or turn
 * an unfinished response into a failure.
 */
#include <QtTest>

#include "core/services/api/http_response_parser.h"

using namespace lanmere;

// Lets the enum travel through QVariant, which is how a test column stores and fetches it.
Q_DECLARE_METATYPE(HttpResponseParser::State)

class TestHttpResponseParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void framing_data();
    void framing();
    void bytesAfterTheResponseAreIgnored();
    void connectionLeftOpen_data();
    void connectionLeftOpen();
};

void TestHttpResponseParser::framing_data()
{
    using State = HttpResponseParser::State;
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("peerCloses");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("status");
    // For rows expecting Failed, the status and body columns are not compared; the values there
    // only fill the row.
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("content length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello") << false << State::Done << 200
                                    << QByteArray("hello");
    QTest::newRow("bare line feeds, no reason") << QByteArray("HTTP/1.0 201\nContent-Length: 2\n\nok") << false << State::Done << 201
                                                << QByteArray("ok");
    // Chunk sizes are hexadecimal: 4 gives "wiki", and A, which is ten, gives "pedia in c". The
    // extension after the semicolon is skipped, and the trailer line after the zero chunk must be
    // read up to its blank line before the response is done.
    QTest::newRow("chunked with extension and trailer")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;x=1\r\nwiki\r\nA\r\npedia in c\r\n0\r\nX-T: 1\r\n\r\n")
        << false << State::Done << 200 << QByteArray("wikipedia in c");
    // The interim head is dropped entirely, so the status reported is 404 and not 100.
    QTest::newRow("interim 100 skipped") << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
                                         << false << State::Done << 404 << QByteArray();
    // The status settles it: the parser is done at the blank line and does not wait for the nine
    // bytes announced.
    QTest::newRow("204 has no body") << QByteArray("HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\n") << false << State::Done
                                     << 204 << QByteArray();
    QTest::newRow("body to the close") << QByteArray("HTTP/1.1 200 OK\r\n\r\n{\"code\":0}") << true << State::Done << 200
                                       << QByteArray("{\"code\":0}");
    // With neither a length nor chunks, only the close can mark the end. Until then the state
    // stays Body, while the bytes so far can already be read.
    QTest::newRow("body to the close, still open") << QByteArray("HTTP/1.1 200 OK\r\n\r\n{}") << false << State::Body << 200
                                                   << QByteArray("{}");
    // Four of ten promised bytes arrived, so here the close means failure, unlike the row where
    // the body runs to the close.
    QTest::newRow("truncated at the close") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf") << true
                                            << State::Failed << 200 << QByteArray("half");
    QTest::newRow("closed inside the head") << QByteArray("HTTP/1.1 200 OK\r\nContent-") << true << State::Failed << 200
                                            << QByteArray();
    QTest::newRow("chunk cut short at the close") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab")
                                                  << true << State::Failed << 200 << QByteArray("ab");
    // Two different lengths leave the end of the body ambiguous, so neither is picked and the
    // response is refused.
    QTest::newRow("lengths that disagree") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc")
                                           << false << State::Failed << 200 << QByteArray();
    // The length must be plain digits; a sign is refused even though "+2" would convert to a
    // number.
    QTest::newRow("signed length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: +2\r\n\r\nab") << false << State::Failed << 200
                                   << QByteArray();
    QTest::newRow("bad chunk size") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n") << false
                                    << State::Failed << 200 << QByteArray();
    QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n") << false << State::Failed << 0 << QByteArray();
    QTest::newRow("header without colon") << QByteArray("HTTP/1.1 200 OK\r\nbroken\r\n\r\n") << false << State::Failed << 200
                                          << QByteArray();
    // The line never ends and the peer does not close, so only a limit on line length can produce
    // the failure. The value alone is 20480 bytes.
    QTest::newRow("endless header line") << "HTTP/1.1 200 OK\r\nX: " + QByteArray(20 * 1024, 'a') << false << State::Failed << 200
                                         << QByteArray();
    QByteArray manyHeaders = "HTTP/1.1 200 OK\r\n";
    // Here each line is short, at most 50 bytes, but together they come to nearly 99 kB with no
    // blank line. The head as a whole must therefore be bounded too, not just its single lines.
    for (int i = 0; i < 2000; ++i)
        manyHeaders += "X-" + QByteArray::number(i) + ": " + QByteArray(40, 'v') + "\r\n";
    QTest::newRow("endless head") << manyHeaders << false << State::Failed << 200 << QByteArray();
}

// Each input goes in whole, then again a byte at a time: where the network splits it must
// not matter.
void TestHttpResponseParser::framing()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, peerCloses);
    QFETCH(HttpResponseParser::State, state);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    for (const bool byteByByte : {false, true}) {
        // A fresh parser for each pass, since the state from the first would carry over into the
        // second.
        HttpResponseParser parser;
        if (byteByByte) {
            // Single bytes put a split at every possible place, such as between \r and \n or
            // inside a chunk size.
            for (qsizetype i = 0; i < input.size(); ++i)
                parser.feed(QByteArrayView(input).sliced(i, 1));
        } else {
            parser.feed(input);
        }
        // Comes after all the bytes, as on a real connection.
        if (peerCloses)
            parser.finishAtClose();
        QCOMPARE(parser.state(), state);
        if (state != HttpResponseParser::State::Failed) {
            QCOMPARE(parser.status(), status);
            QCOMPARE(parser.body(), body);
        }
    }
}

void TestHttpResponseParser::bytesAfterTheResponseAreIgnored()
{
    HttpResponseParser parser;
    // The declared length of 2 ends the body at "ok"; the second status line in the same feed must
    // change neither the status nor the body.
    parser.feed("HTTP/1.1 200 OK\r\ncontent-length: 2\r\nX-Id: a: b\r\n\r\nokHTTP/1.1 500 Oops\r\n\r\n");
    QVERIFY(parser.isDone());
    QCOMPARE(parser.status(), 200);
    QCOMPARE(parser.body(), QByteArray("ok"));
    // Names match in any letter case, and the value starts after the first colon, so a later colon
    // stays in it.
    QCOMPARE(parser.header("x-id"), QByteArray("a: b"));
    QCOMPARE(parser.header("Content-Length"), QByteArray("2"));
    QVERIFY(!parser.leavesConnectionOpen()); // what followed belongs to no request of ours
}

void TestHttpResponseParser::connectionLeftOpen_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("peerCloses");
    QTest::addColumn<bool>("open");
    QTest::newRow("1.1 with a length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok") << false << true;
    QTest::newRow("1.1 chunked") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n")
                                 << false << true;
    // Connection is a list of tokens compared without regard to case, and close wins over
    // keep-alive when both are given.
    QTest::newRow("1.1 told to close") << QByteArray("HTTP/1.1 200 OK\r\nConnection: Keep-Alive, CLOSE\r\nContent-Length: 0\r\n\r\n")
                                       << false << false;
    // HTTP/1.0 closes unless keep-alive is stated, the reverse of 1.1.
    QTest::newRow("1.0 by default") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok") << false << false;
    QTest::newRow("1.0 told keep-alive") << QByteArray("HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 0\r\n\r\n")
                                         << false << true;
    // Complete, but it took the close to complete it, so there is nothing left to reuse.
    QTest::newRow("body to the close") << QByteArray("HTTP/1.1 200 OK\r\n\r\n{}") << true << false;
    // Two of five bytes have arrived: the rest would be mistaken for the next answer, so the
    // connection is not reusable.
    QTest::newRow("not complete") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nok") << false << false;
}

void TestHttpResponseParser::connectionLeftOpen()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, peerCloses);
    QFETCH(bool, open);
    HttpResponseParser parser;
    parser.feed(input);
    if (peerCloses)
        parser.finishAtClose();
    QCOMPARE(parser.leavesConnectionOpen(), open);
}

// No application object is created, as the parser works on bytes alone and needs no event loop.
QTEST_APPLESS_MAIN(TestHttpResponseParser)
#include "tst_http_response_parser.moc"
