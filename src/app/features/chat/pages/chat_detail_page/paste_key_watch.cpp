#include "features/chat/pages/chat_detail_page/paste_key_watch.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace lanmere {

PasteKeyWatch::PasteKeyWatch(std::function<void()> onPaste, QObject *parent)
    : QObject(parent), m_onPaste(std::move(onPaste))
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

PasteKeyWatch::~PasteKeyWatch()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool PasteKeyWatch::eventFilter(QObject *watched, QEvent *event)
{
    // A key reaches the window first and then each item it is handed to: count it once.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->key() == Qt::Key_V && !key->isAutoRepeat()
        && (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && m_onPaste) {
        m_onPaste();
    }
    return false;
}

} // namespace lanmere
