#include "shared/utils/relative_age.h"

#include <algorithm>
#include <chrono>

namespace lanmere {

RelativeAge relativeAge(const Timestamp &then, const Timestamp &now)
{
    using namespace std::chrono;
    const microseconds elapsed = std::max(now - then, microseconds(0));
    return {duration_cast<minutes>(elapsed).count(), duration_cast<hours>(elapsed).count(),
            duration_cast<days>(elapsed).count()};
}

} // namespace lanmere
