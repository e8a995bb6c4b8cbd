/*
 * Holds the fixed list of animated emoji and answers lookups on it. Three structures derive from
 * the one list, each built on first use and kept for the process: a bitmap of the code points that
 * begin an emoji, a hash from emoji to file name and a hash from emoji to row index. A caller can
 * first ask whether a text may hold an emoji at all, then split it and look up each character. The
 * exact lookup consults the same bitmap before it hashes, so ordinary letters are dismissed
 * cheaply. A new row reaches all three structures by itself.
 */
#include "emoji_animations.h"

#include <bitset>
#include <memory>

using namespace Qt::StringLiterals;

namespace lanmere {

namespace {

// Every emoji of the table begins below U+20000: one bit per code point up to there tells the
// code points that begin one.
constexpr char32_t kStartLimit = 0x20000;

// Tests one bit instead of hashing a string. A true answer speaks only for the first code point:
// U+2764 has its bit set by the heart row, yet the row itself also needs U+FE0F after it.
bool beginsAnEmoji(char32_t codePoint)
{
    using Starts = std::bitset<kStartLimit>;
    // The language runs this initialiser once, on the first call, even if several threads arrive
    // together. The set takes 0x20000 bits, which is 16 KiB, so it is built on the heap rather
    // than in a stack frame.
    static const std::unique_ptr<const Starts> starts = [] {
        auto built = std::make_unique<Starts>();
        for (const AnimatedEmoji &row : EmojiAnimations::table()) {
            const char32_t first = QStringView(row.emoji).toUcs4().value(0);
            // The assertion vanishes when Qt is built into a release without debug checks; there a
            // row at or above the limit makes set() throw std::out_of_range. Raise kStartLimit
            // before adding such a row.
            Q_ASSERT(first < kStartLimit);
            built->set(first);
        }
        return built;
    }();
    // The range comparison must come first, because test() throws for a position outside the set.
    // Code points from U+20000 upwards, such as rare ideographs, are thus answered with false.
    return codePoint < kStartLimit && starts->test(codePoint);
}

// Reads the code point at i and leaves i on its last UTF-16 unit, so that the caller's own ++i
// moves to the next character. For U+1F602, stored as D83D DE02 at 0 and 1, it returns 0x1F602 and
// i becomes 1. The index must lie inside the text on entry.
char32_t codePointAt(QStringView text, qsizetype &i)
{
    char32_t codePoint = text.at(i).unicode();
    // The length test stands before the read of i + 1, so a high surrogate at the very end is not
    // followed past the text. An unpaired surrogate is returned as its own value, for instance
    // 0xD83D, which no row begins with.
    if (QChar::isHighSurrogate(codePoint) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        ++i;
    }
    return codePoint;
}

} // namespace

// The list lives inside the function, so it exists whenever another static initialiser asks for
// it. The reference stays valid for the process, and the row indexes kept by findByEmoji() rely on
// the list never changing.
const QList<AnimatedEmoji> &EmojiAnimations::table()
{
    // Rows are grouped by category in the order of EmojiCategory. The emoji is the key and has to
    // be unique; the name is not one, since blush.json and flushed.json share theirs. Some emoji
    // carry U+FE0F as part of the key and others, such as U+26A1, do not, so the exact spelling
    // matters when a row is edited.
    static const QList<AnimatedEmoji> rows{
        {u"\U0001F602"_s, u"笑哭"_s, u"joy.json"_s, EmojiCategory::faces},
        {u"\U0001F606"_s, u"大笑"_s, u"laughing.json"_s, EmojiCategory::faces},
        {u"\U0001F60A"_s, u"微笑"_s, u"smiling.json"_s, EmojiCategory::faces},
        {u"\U0001F609"_s, u"眨眼"_s, u"wink.json"_s, EmojiCategory::faces},
        {u"\U0001F60D"_s, u"花痴"_s, u"heart_eyes.json"_s, EmojiCategory::faces},
        {u"\U0001F970"_s, u"脸红"_s, u"blush.json"_s, EmojiCategory::faces},
        {u"\U0001F60B"_s, u"好吃"_s, u"yum.json"_s, EmojiCategory::faces},
        {u"\U0001F60C"_s, u"放松"_s, u"relieved.json"_s, EmojiCategory::faces},
        {u"\U0001F929"_s, u"星星眼"_s, u"star_eyes.json"_s, EmojiCategory::faces},
        {u"\U0001F60F"_s, u"得意"_s, u"smirk.json"_s, EmojiCategory::faces},
        {u"\U0001F612"_s, u"不高兴"_s, u"unamused.json"_s, EmojiCategory::faces},
        {u"\U0001F613"_s, u"冷汗"_s, u"sweat.json"_s, EmojiCategory::faces},
        {u"\U0001F614"_s, u"沉思"_s, u"pensive.json"_s, EmojiCategory::faces},
        {u"\U0001F615"_s, u"困惑"_s, u"confused.json"_s, EmojiCategory::faces},
        {u"\U0001F616"_s, u"纠结"_s, u"confounded.json"_s, EmojiCategory::faces},
        {u"\U0001F617"_s, u"亲亲"_s, u"kissing.json"_s, EmojiCategory::faces},
        {u"\U0001F618"_s, u"飞吻"_s, u"kiss.json"_s, EmojiCategory::faces},
        {u"\U0001F61A"_s, u"羞涩亲"_s, u"kissing_closed.json"_s, EmojiCategory::faces},
        {u"\U0001F61B"_s, u"吐舌"_s, u"stuck_out.json"_s, EmojiCategory::faces},
        {u"\U0001F61C"_s, u"调皮"_s, u"wink_tongue.json"_s, EmojiCategory::faces},
        {u"\U0001F61E"_s, u"失望"_s, u"disappointed.json"_s, EmojiCategory::faces},
        {u"\U0001F61F"_s, u"担心"_s, u"worried.json"_s, EmojiCategory::faces},
        {u"\U0001F62E"_s, u"惊讶"_s, u"surprised.json"_s, EmojiCategory::faces},
        {u"\U0001F622"_s, u"难过"_s, u"crying.json"_s, EmojiCategory::faces},
        {u"\U0001F624"_s, u"哼"_s, u"triumph.json"_s, EmojiCategory::faces},
        {u"\U0001F626"_s, u"皱眉"_s, u"frowning.json"_s, EmojiCategory::faces},
        {u"\U0001F627"_s, u"痛苦"_s, u"anguished.json"_s, EmojiCategory::faces},
        {u"\U0001F628"_s, u"害怕"_s, u"fearful.json"_s, EmojiCategory::faces},
        {u"\U0001F629"_s, u"疲惫"_s, u"weary.json"_s, EmojiCategory::faces},
        {u"\U0001F62A"_s, u"困了"_s, u"sleepy.json"_s, EmojiCategory::faces},
        {u"\U0001F62B"_s, u"累坏了"_s, u"tired.json"_s, EmojiCategory::faces},
        {u"\U0001F62C"_s, u"龇牙"_s, u"grimacing.json"_s, EmojiCategory::faces},
        {u"\U0001F62D"_s, u"大哭"_s, u"loudly_crying.json"_s, EmojiCategory::faces},
        {u"\U0001F631"_s, u"尖叫"_s, u"scream.json"_s, EmojiCategory::faces},
        {u"\U0001F632"_s, u"震惊"_s, u"astonished.json"_s, EmojiCategory::faces},
        {u"\U0001F633"_s, u"脸红"_s, u"flushed.json"_s, EmojiCategory::faces},
        {u"\U0001F621"_s, u"愤怒"_s, u"angry.json"_s, EmojiCategory::faces},
        {u"\U0001F914"_s, u"思考"_s, u"thinking.json"_s, EmojiCategory::faces},
        {u"\U0001F60E"_s, u"墨镜酷"_s, u"sunglasses.json"_s, EmojiCategory::faces},
        {u"\U0001F975"_s, u"热"_s, u"hot.json"_s, EmojiCategory::faces},
        {u"\U0001F976"_s, u"冷"_s, u"cold.json"_s, EmojiCategory::faces},
        {u"\U0001F917"_s, u"拥抱"_s, u"hug.json"_s, EmojiCategory::faces},
        {u"\U0001F92B"_s, u"嘘"_s, u"shush.json"_s, EmojiCategory::faces},
        {u"\U0001F92E"_s, u"呕吐"_s, u"vomit.json"_s, EmojiCategory::faces},
        {u"\U0001F634"_s, u"睡觉"_s, u"sleeping.json"_s, EmojiCategory::faces},
        {u"\U0001F608"_s, u"恶魔"_s, u"devil.json"_s, EmojiCategory::faces},
        {u"\U0001F607"_s, u"天使"_s, u"angel.json"_s, EmojiCategory::faces},
        {u"\U0001F92F"_s, u"爆炸"_s, u"exploding_head.json"_s, EmojiCategory::faces},
        {u"\U0001F436"_s, u"狗"_s, u"dog.json"_s, EmojiCategory::animals},
        {u"\U0001F431"_s, u"猫"_s, u"cat.json"_s, EmojiCategory::animals},
        {u"\U0001F437"_s, u"猪"_s, u"pig.json"_s, EmojiCategory::animals},
        {u"\U0001F435"_s, u"猴子"_s, u"monkey.json"_s, EmojiCategory::animals},
        {u"\U0001F648"_s, u"捂眼猴"_s, u"monkey_face.json"_s, EmojiCategory::animals},
        {u"\U0001F430"_s, u"兔子"_s, u"rabbit.json"_s, EmojiCategory::animals},
        {u"\U0001F42F"_s, u"老虎"_s, u"tiger.json"_s, EmojiCategory::animals},
        {u"\U0001F438"_s, u"青蛙"_s, u"frog.json"_s, EmojiCategory::animals},
        {u"\U0001F426"_s, u"小鸟"_s, u"bird.json"_s, EmojiCategory::animals},
        {u"\U0001F423"_s, u"破壳鸡"_s, u"hatching_chick.json"_s, EmojiCategory::animals},
        {u"\U0001F424"_s, u"小鸡"_s, u"baby_chick.json"_s, EmojiCategory::animals},
        {u"\U0001F425"_s, u"正面鸡"_s, u"hatched_chick.json"_s, EmojiCategory::animals},
        {u"\U0001F98B"_s, u"蝴蝶"_s, u"butterfly.json"_s, EmojiCategory::animals},
        {u"\U0001F41D"_s, u"蜜蜂"_s, u"bee.json"_s, EmojiCategory::animals},
        {u"\U0001F422"_s, u"乌龟"_s, u"turtle.json"_s, EmojiCategory::animals},
        {u"\U0001F40D"_s, u"蛇"_s, u"snake.json"_s, EmojiCategory::animals},
        {u"\U0001F409"_s, u"龙"_s, u"dragon.json"_s, EmojiCategory::animals},
        {u"\U0001F419"_s, u"章鱼"_s, u"octopus.json"_s, EmojiCategory::animals},
        {u"\U0001F42C"_s, u"海豚"_s, u"dolphin.json"_s, EmojiCategory::animals},
        {u"\U0001F433"_s, u"鲸鱼"_s, u"whale.json"_s, EmojiCategory::animals},
        {u"\U0001F41F"_s, u"鱼"_s, u"fish.json"_s, EmojiCategory::animals},
        {u"\U0001F984"_s, u"独角兽"_s, u"unicorn.json"_s, EmojiCategory::animals},
        {u"\U0001F308"_s, u"彩虹"_s, u"rainbow.json"_s, EmojiCategory::nature},
        {u"\u2744\uFE0F"_s, u"雪花"_s, u"snowflake.json"_s, EmojiCategory::nature},
        {u"\u26A1"_s, u"闪电"_s, u"lightning.json"_s, EmojiCategory::nature},
        {u"\U0001F339"_s, u"玫瑰"_s, u"rose.json"_s, EmojiCategory::nature},
        {u"\U0001F340"_s, u"四叶草"_s, u"four_leaf.json"_s, EmojiCategory::nature},
        {u"\U0001F35C"_s, u"拉面"_s, u"ramen.json"_s, EmojiCategory::food},
        {u"\u2615"_s, u"咖啡"_s, u"coffee.json"_s, EmojiCategory::food},
        {u"\U0001F377"_s, u"红酒"_s, u"wine.json"_s, EmojiCategory::food},
        {u"\u26BD"_s, u"足球"_s, u"soccer.json"_s, EmojiCategory::activities},
        {u"\U0001F3BE"_s, u"网球"_s, u"tennis.json"_s, EmojiCategory::activities},
        {u"\U0001F3C6"_s, u"奖杯"_s, u"trophy.json"_s, EmojiCategory::activities},
        {u"\U0001F3B2"_s, u"骰子"_s, u"dice.json"_s, EmojiCategory::activities},
        {u"\U0001F44D"_s, u"点赞"_s, u"thumbs_up.json"_s, EmojiCategory::gestures},
        {u"\U0001F44E"_s, u"反对"_s, u"thumbs_down.json"_s, EmojiCategory::gestures},
        {u"\U0001F44F"_s, u"鼓掌"_s, u"clap.json"_s, EmojiCategory::gestures},
        {u"\U0001F44B"_s, u"挥手"_s, u"wave.json"_s, EmojiCategory::gestures},
        {u"\U0001F44C"_s, u"OK"_s, u"ok.json"_s, EmojiCategory::gestures},
        {u"\U0001F4AA"_s, u"肌肉"_s, u"muscle.json"_s, EmojiCategory::gestures},
        {u"\U0001F64F"_s, u"祈祷"_s, u"pray.json"_s, EmojiCategory::gestures},
        {u"\U0001F440"_s, u"眼睛"_s, u"eyes.json"_s, EmojiCategory::gestures},
        {u"\U0001F64C"_s, u"举手"_s, u"raised_hands.json"_s, EmojiCategory::gestures},
        {u"\u261D\uFE0F"_s, u"指上"_s, u"point_up.json"_s, EmojiCategory::gestures},
        {u"\U0001F447"_s, u"指下"_s, u"point_down.json"_s, EmojiCategory::gestures},
        {u"\U0001F448"_s, u"指左"_s, u"point_left.json"_s, EmojiCategory::gestures},
        {u"\U0001F449"_s, u"指右"_s, u"point_right.json"_s, EmojiCategory::gestures},
        {u"\u270A"_s, u"拳头"_s, u"fist.json"_s, EmojiCategory::gestures},
        {u"\u270C\uFE0F"_s, u"胜利"_s, u"v_sign.json"_s, EmojiCategory::gestures},
        {u"\U0001F919"_s, u"打电话"_s, u"call_me.json"_s, EmojiCategory::gestures},
        {u"\U0001F91F"_s, u"爱你"_s, u"love_you.json"_s, EmojiCategory::gestures},
        {u"\u2764\uFE0F"_s, u"红心"_s, u"heart.json"_s, EmojiCategory::symbols},
        {u"\U0001F9E1"_s, u"橙心"_s, u"orange_heart.json"_s, EmojiCategory::symbols},
        {u"\U0001F49B"_s, u"黄心"_s, u"yellow_heart.json"_s, EmojiCategory::symbols},
        {u"\U0001F49A"_s, u"绿心"_s, u"green_heart.json"_s, EmojiCategory::symbols},
        {u"\U0001F499"_s, u"蓝心"_s, u"blue_heart.json"_s, EmojiCategory::symbols},
        {u"\U0001F49C"_s, u"紫心"_s, u"purple_heart.json"_s, EmojiCategory::symbols},
        {u"\U0001F494"_s, u"心碎"_s, u"broken_heart.json"_s, EmojiCategory::symbols},
        {u"\U0001F496"_s, u"闪亮心"_s, u"sparkling_heart.json"_s, EmojiCategory::symbols},
        {u"\U0001F493"_s, u"心跳"_s, u"heartbeat.json"_s, EmojiCategory::symbols},
        {u"\U0001F525"_s, u"火焰"_s, u"fire.json"_s, EmojiCategory::symbols},
        {u"\U0001F4AF"_s, u"满分"_s, u"hundred.json"_s, EmojiCategory::symbols},
        {u"\u2728"_s, u"闪光"_s, u"sparkles.json"_s, EmojiCategory::symbols},
        {u"\U0001F389"_s, u"庆祝"_s, u"party.json"_s, EmojiCategory::symbols},
        {u"\U0001F38A"_s, u"彩带"_s, u"tada.json"_s, EmojiCategory::symbols},
        {u"\U0001F680"_s, u"火箭"_s, u"rocket.json"_s, EmojiCategory::symbols},
        {u"\U0001F47B"_s, u"幽灵"_s, u"ghost.json"_s, EmojiCategory::symbols},
        {u"\U0001F480"_s, u"骷髅"_s, u"skull.json"_s, EmojiCategory::symbols},
        {u"\U0001F4A9"_s, u"便便"_s, u"poop.json"_s, EmojiCategory::symbols},
    };
    return rows;
}

// Gives the bare file name, without the directory; pass it through getPath() to get something that
// can be loaded.
const QHash<QString, QString> &EmojiAnimations::emojiToFile()
{
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> built;
        // insert() replaces an existing entry, so if two rows had the same emoji the later file
        // would win.
        for (const AnimatedEmoji &row : table())
            built.insert(row.emoji, row.file);
        return built;
    }();
    return files;
}

// Plain concatenation that does not look whether the file exists: "joy.json" becomes
// "assets/emoji/lottie/joy.json", and an empty name yields just the directory with its trailing
// slash.
QString EmojiAnimations::getPath(const QString &fileName)
{
    return QStringLiteral("assets/emoji/lottie/") + fileName;
}

std::optional<AnimatedEmoji> EmojiAnimations::findByEmoji(const QString &text)
{
    // Asked for every character of a text: a lookup, not a walk through the table.
    static const QHash<QString, qsizetype> rowOf = [] {
        QHash<QString, qsizetype> built;
        // Stores positions instead of copies of the rows, which keeps the table the only place
        // that holds their data.
        for (qsizetype i = 0; i < table().size(); ++i)
            built.insert(table().at(i).emoji, i);
        return built;
    }();
    // codePointAt() needs a variable it can advance; the value it leaves here is not used.
    qsizetype first = 0;
    // The empty test guards the read of the first unit. The bitmap then turns away most characters
    // of ordinary text before the string has to be hashed.
    if (text.isEmpty() || !beginsAnEmoji(codePointAt(text, first)))
        return std::nullopt;
    const auto found = rowOf.constFind(text);
    if (found == rowOf.constEnd())
        return std::nullopt;
    // Returns a copy of the row, so the caller may keep or change it without touching the table.
    return table().at(*found);
}

bool EmojiAnimations::mayContainAnimatedEmoji(QStringView text)
{
    // The loop steps over UTF-16 units, and codePointAt() adds the extra step for a pair. Without
    // it the low surrogate would be examined as a character of its own.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (beginsAnEmoji(codePointAt(text, i)))
            return true;
    }
    return false;
}

} // namespace lanmere
