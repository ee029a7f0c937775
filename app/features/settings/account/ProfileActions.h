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

/// A number of 11 characters or more shown with its middle hidden.
QString formatProfilePhone(const QString& phone);

} // namespace jorvex
