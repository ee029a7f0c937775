#pragma once

#include "core/i18n/TextTable.h"

namespace jorvex {

// The text table by area of the interface; textTable() joins them in this order.
/// Words shared across the interface, navigation, chats, contacts, groups and moments.
std::span<const TextEntry> commonTexts();
/// The settings menu, sign-in and registration, calls, files, permissions, errors and times.
std::span<const TextEntry> accountTexts();
/// Profile, notifications, data and storage, devices, stickers and help.
std::span<const TextEntry> settingsTexts();
/// The chat list, new chats, groups and channels, search, privacy, profiles and message actions.
std::span<const TextEntry> chatTexts();
/// Meetings, media, group management, message previews, calls and the wallet.
std::span<const TextEntry> meetingTexts();

} // namespace jorvex
