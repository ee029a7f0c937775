#pragma once

#include "core/services/api/Chat.h"

// What the editor of a group or channel checks and writes.
namespace jorvex {

/// The switches that are written at once, by their wire keys, in the order the page lists them.
extern const QStringList roomSettingKeys;

/// The setting as the chat carries it; none for a key it lacks or does not know.
std::optional<bool> roomSetting(const Chat& chat, const QString& key);
/// An update that writes only this setting.
ChatUpdate roomSettingUpdate(const QString& key, bool value);

/// What the public ID field keeps of typed text: letters, digits and underscores, at most 32.
QString publicIdInput(const QString& typed);
/// Why the public ID cannot be saved; empty when it can. Empty and the saved ID always can.
QString publicIdProblem(const QString& text, const QString& saved);

/// The longest description the server takes.
inline constexpr int roomDescriptionLimit = 255;

} // namespace jorvex
