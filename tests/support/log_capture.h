#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace lanmere::testing {

// Collects every message Qt's logging sees, as "<category> <message>", from its construction
// until stop() or its end; the lines stay readable after that.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { stop(); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    void stop()
    {
        if (!m_capturing)
            return;
        qInstallMessageHandler(m_previous);
        m_capturing = false;
    }
    const QStringList &lines() const { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        s_lines.append(QString::fromUtf8(context.category ? context.category : "") + u' ' + message);
    }

    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
    bool m_capturing = true;
};

} // namespace lanmere::testing
