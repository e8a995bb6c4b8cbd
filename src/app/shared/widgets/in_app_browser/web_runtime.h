#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

#include "core/state/provider.h"

class QQmlEngine;

namespace lanmere {

// Whether web pages can be shown here, asked before a view is made. The runtime counts as
// present when Qt WebEngine is set up for this process (the application shares its OpenGL
// contexts, as the engine needs) and its QML view can be created in `engine`; its answer is
// then a version text, and nothing otherwise. Asked only where a web view is about to show:
// it loads Qt WebEngine's QML module.
class WebRuntime
{
public:
    virtual ~WebRuntime() = default;
    virtual QCoro::Task<std::optional<QString>> version(QQmlEngine *engine) = 0;
};

class QtWebRuntime final : public WebRuntime
{
public:
    QCoro::Task<std::optional<QString>> version(QQmlEngine *engine) override;
};

extern const Provider<WebRuntime> webRuntimeProvider;

} // namespace lanmere
