/*
 * Disposal here only sets the flag that setState and updateState check.
 */
#include "notifier.h"

namespace lanmere {

NotifierBase::NotifierBase(QObject *parent) : QObject(parent) {}

NotifierBase::~NotifierBase() = default;

void NotifierBase::dispose()
{
    m_disposed = true;
}

} // namespace lanmere
