#pragma once

#include <QColor>
#include <QString>

namespace lanmere {

// The colour of a sender's name in a group: one of eight, picked by a hash of the sender id
// that is the same in every run, so one sender keeps one colour.
QColor senderColor(const QString &senderId);

} // namespace lanmere
