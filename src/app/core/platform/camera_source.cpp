#include "core/platform/camera_source.h"

#include "core/platform/multimedia_module.h"
#include "core/state/provider_container.h"

namespace lanmere {

namespace {

// The cameras Qt Multimedia lists; asking loads the multimedia library, which a start never does.
class SystemCameraSources final : public CameraSources
{
public:
    bool hasCamera() const override { return !multimedia_module::videoInputs().isEmpty(); }
    std::unique_ptr<CameraSource> open() override { return multimedia_module::createCameraSource(); }
};

} // namespace

const Provider<CameraSources> cameraSourcesProvider{
    "cameraSources", [](ProviderContainer &) { return std::make_shared<SystemCameraSources>(); }};

} // namespace lanmere
