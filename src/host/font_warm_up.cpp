#include "font_warm_up.h"

#include <QFontDatabase>
#include <QThread>

FontWarmUp::FontWarmUp() : m_worker(QThread::create([] { QFontDatabase::families(); }))
{
    m_worker->start();
}

FontWarmUp::~FontWarmUp()
{
    m_worker->wait();
}
