/*
 * Builds a topic from one JSON record, with 0 as the fallback for the post count and false for the
 * hot mark.
 */
#include "features/moments/models/topic.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

std::optional<Topic> Topic::fromJson(const boost::json::value &json)
{
    return records::readWhole<Topic>(json);
}

Topic Topic::read(json::JsonFields &f)
{
    Topic topic;
    topic.id = records::qText(f.textForm("id"));
    topic.name = records::qText(f.textView("name"));
    topic.postCount = int(f.integer("post_count", 0));
    topic.isHot = f.boolean("is_hot", false);
    return topic;
}

} // namespace lanmere
