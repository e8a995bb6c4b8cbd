/*
 * Holds the fixed table of sticker packs that the catalogue falls back on. The table is built on
 * the first call and handed out by reference from then on. Its rows go through one helper, which
 * turns the literals into Qt strings and marks the pack as built in. File names are stored as
 * plain text here, without a look at whether the files exist.
 */
#include "built_in_sticker_packs.h"

#include <utility>

namespace lanmere {

namespace {

// The emoji comes as UTF-16 and is read up to its terminating zero, so it may take several units:
// U+1F602 is the surrogate pair D83D DE02, while the heart is U+2764 followed by the variation
// selector U+FE0F. The other texts are read as UTF-8.
StickerPack builtIn(const char *id, const char *name, const char *description, const char16_t *previewEmoji,
                    const char *previewFile, QStringList stickerFiles)
{
    // The values fill the pack by position, so their order must follow that of StickerPack.
    return StickerPack{QString::fromUtf8(id),
                       QString::fromUtf8(name),
                       QString::fromUtf8(description),
                       QString::fromUtf16(previewEmoji),
                       QString::fromUtf8(previewFile),
                       std::move(stickerFiles),
                       true};
}

} // namespace

const QList<StickerPack> &builtInStickerPacks()
{
    // The catalogue code takes this list as it stands, without passing it through
    // EmojiStoreLimits, so ids must be kept unique and names and file lists filled by hand. The
    // list must not be empty either, since an empty cache there means "not fetched yet". A preview
    // is one of the pack's own stickers but need not be the first: the animals show cat.json,
    // which comes second.
    static const QList<StickerPack> packs{
        builtIn("animated_faces", "动态笑脸", "丰富的表情动画", u"\U0001F602", "joy.json",
                {
                    "joy.json", "laughing.json", "smiling.json", "wink.json", "heart_eyes.json", "blush.json",
                    "yum.json", "relieved.json", "star_eyes.json", "smirk.json", "unamused.json", "sweat.json",
                    "pensive.json", "confused.json", "confounded.json", "kissing.json", "kiss.json",
                    "kissing_closed.json", "stuck_out.json", "wink_tongue.json", "disappointed.json",
                    "worried.json", "surprised.json", "crying.json", "triumph.json", "frowning.json",
                    "anguished.json", "fearful.json", "weary.json", "sleepy.json", "tired.json", "grimacing.json",
                    "loudly_crying.json", "scream.json", "astonished.json", "flushed.json", "angry.json",
                    "thinking.json", "sunglasses.json", "hot.json", "cold.json", "hug.json", "shush.json",
                    "vomit.json", "sleeping.json", "devil.json", "angel.json", "exploding_head.json"
                }),
        builtIn("animated_animals", "动态动物", "可爱的动物动画", u"\U0001F431", "cat.json",
                {
                    "dog.json", "cat.json", "pig.json", "monkey.json", "monkey_face.json", "rabbit.json",
                    "tiger.json", "frog.json", "bird.json", "hatching_chick.json", "baby_chick.json",
                    "hatched_chick.json", "butterfly.json", "bee.json", "turtle.json", "snake.json", "dragon.json",
                    "octopus.json", "dolphin.json", "whale.json", "fish.json", "unicorn.json"
                }),
        builtIn("animated_nature", "动态自然", "自然元素动画", u"\U0001F308", "rainbow.json",
                {
                    "rainbow.json", "snowflake.json", "lightning.json", "rose.json", "four_leaf.json"
                }),
        builtIn("animated_gestures", "动态手势", "手势表情动画", u"\U0001F44D", "thumbs_up.json",
                {
                    "thumbs_up.json", "thumbs_down.json", "clap.json", "wave.json", "ok.json", "muscle.json",
                    "pray.json", "eyes.json", "raised_hands.json", "point_up.json", "point_down.json",
                    "point_left.json", "point_right.json", "fist.json", "v_sign.json", "call_me.json",
                    "love_you.json"
                }),
        builtIn("animated_symbols", "动态爱心", "爱心和符号动画", u"\u2764\uFE0F", "heart.json",
                {
                    "heart.json", "orange_heart.json", "yellow_heart.json", "green_heart.json", "blue_heart.json",
                    "purple_heart.json", "broken_heart.json", "sparkling_heart.json", "heartbeat.json", "fire.json",
                    "hundred.json", "sparkles.json", "party.json", "tada.json", "rocket.json", "ghost.json",
                    "skull.json", "poop.json"
                }),
    };
    return packs;
}

} // namespace lanmere
