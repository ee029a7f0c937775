#pragma once

#include <QSaveFile>

#include <optional>

namespace jorvex {

/// A file that replaces its target in one step once all of it is written: until then it lies under a
/// temporary name beside the target. Every write is checked, so a disk that is full leaves the target as it
/// was, and nothing under its name that was not there before; whatever fails, the temporary file goes.
/// The toolkit's own save file does not do that: a write that it holds back and that later finds no room
/// still gives the file its name, empty.
class FileReplacement {
public:
    /// Written, or on the disk where neither a crash nor a power cut takes it or its name.
    enum class Durability { written, durable };

    explicit FileReplacement(const QString& target, Durability durability = Durability::written);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    /// Removes the temporary file unless it was committed.
    ~FileReplacement();

    [[nodiscard]] bool open(std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    /// False once any write has failed; what follows is not written.
    [[nodiscard]] bool write(const QByteArray& bytes);
    /// Gives the file its target's name; false, with the target as it was, when any step failed.
    [[nodiscard]] bool commit();
    /// Leaves the target as it was.
    void cancel();
    QString errorString() const { return file_.errorString(); }
    /// Whether a step failed because the disk had no room for it.
    bool foundNoRoom() const { return foundNoRoom_; }

private:
    bool finishWriting();
    /// Notes why the step failed, before cancelling makes that another error.
    bool noteFailure();

    QSaveFile file_;
    Durability durability_;
    bool failed_ = false;
    bool foundNoRoom_ = false;
};

/// Replaces the file in one step by one that holds exactly these bytes, so that nobody ever reads half of
/// it; with permissions, it has those. False when that failed, and then the file is as it was.
bool writeWholeFile(const QString& path, const QByteArray& bytes,
                    std::optional<QFileDevice::Permissions> permissions = std::nullopt);

/// As writeWholeFile, and returns only once the file and its name are on the disk, where neither a crash
/// nor a power cut takes them. False when any of that failed.
bool writeDurably(const QString& path, const QByteArray& bytes);
/// Removes the file, and returns once its name is gone from the disk as well.
bool removeDurably(const QString& path);
/// As writeDurably, for what is left of a file once entries are taken out of it, which a full disk does not
/// keep from the disk: where there is no room for the new file beside the old, the bytes are written into the
/// room that keepRoomFor keeps beside the file, and that replaces the old file in one step. The old file's
/// room is never given up before the new one is on the disk, so a crash at any moment leaves one of the two
/// whole; the old one's blocks become the room for the next such rewrite, with nothing of it left in them.
/// False, with the file as it was, where there is neither room on the disk nor enough kept beside the file.
bool writeDurablyInItsRoom(const QString& path, const QByteArray& bytes,
                           std::optional<QFileDevice::Permissions> permissions = std::nullopt);
/// Keeps room on the disk beside the file for writeDurablyInItsRoom: a file of zeros that holds at least as
/// many blocks as the file does, grown while the disk has room. Drops what a rewrite that was cut short left
/// beside the file, which may still hold what that rewrite took out. True when the room covers the file.
bool keepRoomFor(const QString& path, std::optional<QFileDevice::Permissions> permissions = std::nullopt);
/// Makes the file empty, or makes an empty one, and returns once that is on the disk: it takes no room, so it
/// works on a full disk too.
bool emptyDurably(const QString& path);

} // namespace jorvex
