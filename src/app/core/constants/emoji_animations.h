#pragma once

#include <QString>

namespace lanmere {

// The animated emoji shipped with the client as Lottie files.
class EmojiAnimations
{
public:
    // The asset path of an animation file: "assets/emoji/lottie/" + the file name.
    static QString getPath(const QString &fileName);
};

} // namespace lanmere
