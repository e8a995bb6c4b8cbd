#pragma once

namespace lanmere {

class PluginRegistry;

// The platform plug-ins, registered once in their fixed order right after the window and its
// engine exist: each installs its facility into `registry`, where the client's services take
// it. This table is the one place that chooses a platform's implementations.
void registerAllPlugins(PluginRegistry &registry);

} // namespace lanmere
