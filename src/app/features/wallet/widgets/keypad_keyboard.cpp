#include "features/wallet/widgets/keypad_keyboard.h"

namespace lanmere {

QString KeypadKeyboard::keyFor(int key, const QString &text)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return QStringLiteral("delete");
    default:
        break;
    }
    // The key's own digit (shifted layouts type other signs on these keys, and those are no digit).
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && text.size() == 1 && text.at(0).unicode() == u'0' + (key - Qt::Key_0))
        return text;
    return QString();
}

} // namespace lanmere
