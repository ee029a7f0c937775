#pragma once

#include "core/async/Task.h"

#include <QString>

#include <functional>

// What the own profile's cards and pages do to the nickname, the signature and the photo. Each saves through
// the session, whose new user every view then shows, and stops without a word once another account is signed
// in.
namespace jorvex {

enum class ProfileTextField { nickname, signature };

/// Opens the editor of the text over the whole window and ends when it closes.
Task<> editProfileText(ProfileTextField field);

/// Offers to choose, crop and upload a new photo or to remove the present one. `onUploading` is called once,
/// just before the slow part. The flow belongs to `caller` and ends with it.
Task<> editProfileAvatar(QObject* caller, std::function<void()> onUploading = {});

/// What a pick of the emoji panel makes of the emoji status.
struct EmojiStatusChoice {
    enum class Kind {
        /// Closed, or the present status picked again: nothing is sent.
        keep,
        /// A custom emoji or sticker, which cannot be a status.
        picture,
        save,
    };
    Kind kind = Kind::keep;
    /// What to save; empty clears the own status.
    QString emoji;
};

/// `pick` is what the panel closed with: nothing, {"emoji": text} (an empty text for "Clear") or
/// {"custom": true}; `current` is the own status.
EmojiStatusChoice readEmojiStatusPick(const QVariant& pick, const QString& current);

/// Opens the emoji panel and saves its pick as the status, saying so when the server did not keep it.
Task<> editEmojiStatus(QObject* caller);

/// A number of 11 characters or more shown with its middle hidden.
QString formatProfilePhone(const QString& phone);

} // namespace jorvex
