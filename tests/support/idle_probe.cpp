#include "idle_probe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMetaEnum>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <thread>

#include <dirent.h>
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

QSet<QByteArray> ownSocketInodes()
{
    QSet<QByteArray> inodes;
    DIR *fds = opendir("/proc/self/fd");
    if (!fds)
        return inodes;
    while (const dirent *entry = readdir(fds)) {
        char target[64];
        const QByteArray path = QByteArray("/proc/self/fd/") + entry->d_name;
        const ssize_t length = readlink(path.constData(), target, sizeof target);
        // "socket:[12345]"
        const QByteArrayView link(target, length > 0 ? length : 0);
        if (link.startsWith("socket:[") && link.endsWith(']'))
            inodes.insert(link.sliced(8, link.size() - 9).toByteArray());
    }
    closedir(fds);
    return inodes;
}

// Loopback TCP sockets of this process with bytes sent but not yet delivered (held back to
// be coalesced with more) or a handshake under way. Bytes delivered but not read count through
// their reader: the kernel wakes a thread polling for them, and the UI thread's own pass takes
// them in; a reader that does neither (notifications paused, a connection left in the accept
// queue) will not read them however long the test waits.
QStringList busySockets()
{
    QStringList busy;
    QSet<QByteArray> inodes;
    for (const QString &table : {QStringLiteral("/proc/self/net/tcp"), QStringLiteral("/proc/self/net/tcp6")}) {
        const QList<QByteArray> lines = readProcFile(table).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
            if (fields.size() < 10)
                continue;
            const QByteArray &local = fields.at(1);
            // 127.0.0.1 as the kernel prints it, in IPv4 and IPv4-mapped IPv6 form.
            if (!local.startsWith("0100007F:") && !local.startsWith("0000000000000000FFFF00000100007F:"))
                continue;
            const QList<QByteArray> queues = fields.at(4).split(':');
            const bool queued = queues.size() == 2 && queues.at(0).toUInt(nullptr, 16) > 0;
            const int state = fields.at(3).toInt(nullptr, 16);
            const bool handshake = state == 2 || state == 3; // SYN_SENT, SYN_RECV
            if (!queued && !handshake)
                continue;
            if (inodes.isEmpty())
                inodes = ownSocketInodes();
            if (!inodes.contains(fields.at(9)))
                continue;
            const quint16 port = quint16(local.mid(local.indexOf(':') + 1).toUInt(nullptr, 16));
            busy.append(handshake ? QStringLiteral("loopback socket :%1 connecting").arg(port)
                                  : QStringLiteral("loopback socket :%1 with bytes on their way (tx:rx %2)")
                                        .arg(port)
                                        .arg(QString::fromLatin1(fields.at(4))));
        }
    }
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
