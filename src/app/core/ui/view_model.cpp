#include "core/ui/view_model.h"

#include "core/ui/engine_container.h"

namespace lanmere {

ViewModel::ViewModel(QObject *parent) : QObject(parent) {}

ViewModel::~ViewModel() = default;

void ViewModel::classBegin()
{
    if (ProviderContainer *found = requireContainer(this, metaObject()->className()))
        setContainer(*found);
}

void ViewModel::setContainer(ProviderContainer &container)
{
    if (m_container) {
        if (m_container != &container)
            qWarning("%s: already attached to another provider container", metaObject()->className());
        return;
    }
    m_container = &container;
    attach(container);
}

} // namespace lanmere
