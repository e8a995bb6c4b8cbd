#include "core/utils/video_thumbnailer.h"

#include <memory>

#include "core/state/provider_container.h"

namespace lanmere {

namespace {

class UnavailableVideoThumbnailer final : public VideoThumbnailer
{
public:
    QCoro::Task<std::optional<QString>> thumbnail(QString, QString, int) override { co_return std::nullopt; }
};

} // namespace

VideoThumbnailer &VideoThumbnailer::platform()
{
    static UnavailableVideoThumbnailer thumbnailer;
    return thumbnailer;
}

const Provider<VideoThumbnailer> videoThumbnailerProvider{"videoThumbnailer", [](ProviderContainer &) {
    // The process's own, not the container's to delete.
    return std::shared_ptr<VideoThumbnailer>(&VideoThumbnailer::platform(), [](VideoThumbnailer *) {});
}};

} // namespace lanmere
