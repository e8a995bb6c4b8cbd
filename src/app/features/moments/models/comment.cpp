/*
 * Builds a comment from one JSON record, field by field, and words its age without the weeks step.
 */
#include "features/moments/models/comment.h"

#include "core/services/api/record_fields.h"
#include "features/moments/models/age_text.h"

namespace lanmere {

using records::qText;

std::optional<Comment> Comment::fromJson(const boost::json::value &json)
{
    return records::readWhole<Comment>(json);
}

Comment Comment::read(json::JsonFields &f)
{
    Comment comment;
    comment.id = qText(f.textForm("id"));
    comment.userId = qText(f.textForm("user_id"));
    comment.userName = qText(f.textView("user_name"));
    comment.userAvatar = records::mediaReference(f.optionalTextView("user_avatar"));
    comment.content = qText(f.textView("content"));
    comment.likeCount = int(f.integer("like_count", 0));
    // The fallback is the time of reading, so a comment that gets it starts with an age of about
    // zero.
    comment.createdAt = f.time("created_at", Timestamp::now());
    return comment;
}

QString Comment::timeAgo() const
{
    return ageText(createdAt, Timestamp::now(), false);
}

} // namespace lanmere
