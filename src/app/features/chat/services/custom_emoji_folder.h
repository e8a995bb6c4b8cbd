#pragma once

#include <QString>

#include <optional>

namespace lanmere {

// "custom_emojis" in the user's documents folder: the copies of the pictures the user made
// custom emoji from. A custom emoji's path also travels through the server, so a path is
// only ever read or deleted as a local file when it lies inside this folder.
class CustomEmojiFolder
{
public:
    static QString path();

    // Whether `filePath` names a file inside the folder, judged on canonical paths so that
    // ".." and symbolic links cannot lead out. Relative paths never do.
    static bool contains(const QString &filePath);

    // Copies a picture the user picked into the folder (created when missing) as `fileName`;
    // the copy's path, or nothing when the folder or the copy cannot be made.
    static std::optional<QString> copyIn(const QString &sourcePath, const QString &fileName);

    // Deletes the file when it lies inside the folder; anything else, a missing file and a
    // failed delete are ignored.
    static void removeFile(const QString &filePath);

    // The text after the last "." of the file's name; nothing when its name has none.
    static std::optional<QString> extensionOf(const QString &filePath);
};

} // namespace lanmere
