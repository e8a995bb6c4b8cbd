#include "core/utils/video_thumbnailer.h"

namespace lanmere {

namespace {

class UnavailableVideoThumbnailer final : public VideoThumbnailer
{
public:
    QCoro::Task<std::optional<QString>> thumbnail(QString, QString) override { co_return std::nullopt; }
};

} // namespace

VideoThumbnailer &VideoThumbnailer::platform()
{
    static UnavailableVideoThumbnailer thumbnailer;
    return thumbnailer;
}

} // namespace lanmere
