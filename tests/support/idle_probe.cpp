#include "idle_probe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMetaEnum>
#include <QStringList>

#include <atomic>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <dirent.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lanmere::testing {

namespace {

std::atomic<int> s_loopbackUsers{0};

QByteArray readProcFile(const QString &path)
{
    // /proc files report size 0: read until the end.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Threads of this process, this one aside, that are runnable or in an uninterruptible wait:
// they have work in hand. A sleeping thread waits for an event, a socket or a timer.
QStringList busyThreads()
{
    QStringList busy;
    const QString self = QString::number(gettid());
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tid == self)
            continue;
        const QByteArray stat = readProcFile(tasks.filePath(tid) + QStringLiteral("/stat"));
        // "tid (name) S ...": the name may hold blanks and brackets, the state follows the last ')'.
        const qsizetype end = stat.lastIndexOf(')');
        if (end < 0 || end + 2 >= stat.size())
            continue;
        const char state = stat.at(end + 2);
        if (state == 'R' || state == 'D') {
            const QByteArray name = stat.mid(stat.indexOf('(') + 1, end - stat.indexOf('(') - 1);
            busy.append(QStringLiteral("thread '%1' %2")
                            .arg(QString::fromUtf8(name), state == 'R' ? QStringLiteral("running") : QStringLiteral("in I/O")));
        }
    }
    return busy;
}

// The local port when the descriptor is a TCP socket bound to 127.0.0.1 (plain or IPv4-mapped);
// 0 for anything else.
quint16 loopbackTcpPort(int fd)
{
    int type = 0;
    int protocol = 0;
    socklen_t length = sizeof type;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return 0;
    length = sizeof protocol;
    if (getsockopt(fd, SOL_SOCKET, SO_PROTOCOL, &protocol, &length) != 0 || protocol != IPPROTO_TCP)
        return 0;
    sockaddr_storage address{};
    length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return 0;
    if (address.ss_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(&address);
        return v4->sin_addr.s_addr == htonl(INADDR_LOOPBACK) ? ntohs(v4->sin_port) : 0;
    }
    if (address.ss_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&address);
        const bool mapped = IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)
                            && std::memcmp(&v6->sin6_addr.s6_addr[12], "\x7f\x00\x00\x01", 4) == 0;
        return mapped ? ntohs(v6->sin6_port) : 0;
    }
    return 0;
}

// Loopback TCP sockets of this process with bytes sent but not yet taken by the peer (held back
// to be coalesced with more, or waiting for its window) or a handshake under way. Bytes delivered
// but not read count through their reader: the kernel wakes a thread polling for them, and the
// UI thread's own pass takes them in; a reader that does neither (notifications paused, a
// connection left in the accept queue) will not read them however long the test waits.
//
// Each socket is asked about itself: the machine-wide TCP tables list every connection of
// every test running beside this one, and reading them dominated the settle loop.
QStringList busySockets()
{
    QStringList busy;
    DIR *fds = opendir("/proc/self/fd");
    if (!fds)
        return busy;
    const int own = dirfd(fds);
    while (const dirent *entry = readdir(fds)) {
        bool ok = false;
        const int fd = QByteArrayView(entry->d_name).toInt(&ok);
        if (!ok || fd == own)
            continue;
        const quint16 port = loopbackTcpPort(fd);
        if (port == 0)
            continue;
        tcp_info info{};
        socklen_t length = sizeof info;
        if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
            continue;
        if (info.tcpi_state == TCP_SYN_SENT || info.tcpi_state == TCP_SYN_RECV) {
            busy.append(QStringLiteral("loopback socket :%1 connecting").arg(port));
            continue;
        }
        if (info.tcpi_state == TCP_LISTEN)
            continue;
        int queued = 0;
        if (ioctl(fd, SIOCOUTQ, &queued) == 0 && queued > 0)
            busy.append(QStringLiteral("loopback socket :%1 with %2 bytes on their way").arg(port).arg(queued));
    }
    closedir(fds);
    return busy;
}

// Counts what the UI thread delivers, timer ticks and the repaints they drive aside.
class EventCounter final : public QObject
{
public:
    EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
            break;
        default:
            ++count;
            const char *type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
            last = QStringLiteral("%1 to a %2").arg(QString::fromLatin1(type ? type : "user event"),
                                                    QString::fromLatin1(receiver->metaObject()->className()));
        }
        return false;
    }

    int count = 0;
    QString last;
};

} // namespace

QString IdleProbe::busyOutsideTheLoop()
{
    QStringList busy = busyThreads();
    // The sockets cost more to read; a runnable thread already says the process is busy.
    if (busy.isEmpty())
        busy = busySockets();
    return busy.join(QStringLiteral(", "));
}

bool IdleProbe::waitIdle(std::chrono::milliseconds limit, QString *busy, const std::function<bool()> &between)
{
    if (!QCoreApplication::instance())
        return true;
    const QDeadlineTimer deadline(limit);
    EventCounter delivered;
    QString what;
    for (;;) {
        const QString outside = busyOutsideTheLoop();
        const int before = delivered.count;
        QCoreApplication::processEvents();
        const bool didWork = between && between();
        if (outside.isEmpty() && delivered.count == before && !didWork)
            return true;
        QStringList reasons;
        if (delivered.count != before)
            reasons.append(QStringLiteral("the event loop (%1)").arg(delivered.last));
        if (didWork)
            reasons.append(QStringLiteral("virtual timers due now"));
        if (!outside.isEmpty())
            reasons.append(outside);
        what = reasons.join(QStringLiteral("; "));
        if (deadline.hasExpired())
            break;
        // Another thread has work in hand: let it have the processor.
        if (!outside.isEmpty())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (busy)
        *busy = what;
    return false;
}

IdleProbe::LoopbackInUse::LoopbackInUse()
{
    ++s_loopbackUsers;
}

IdleProbe::LoopbackInUse::~LoopbackInUse()
{
    --s_loopbackUsers;
}

bool IdleProbe::loopbackInUse()
{
    return s_loopbackUsers.load() > 0;
}

} // namespace lanmere::testing
