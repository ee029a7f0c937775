#pragma once

#include "core/services/media/MediaReference.h"

#include <QQmlEngine>

namespace jorvex {

/// What the user picked in the emoji panel: a character, or the picture of a custom emoji. It is never a
/// text with a prefix, so nothing that is typed or pasted can pass for a file to send.
struct PickedEmoji {
    Q_GADGET
    QML_VALUE_TYPE(pickedEmoji)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isCustom READ isCustom)

public:
    /// Empty for a custom emoji.
    QString text;
    /// A file in the account's custom emoji folder, or an address.
    MediaReference picture;

    bool isCustom() const { return text.isEmpty(); }
    bool operator==(const PickedEmoji&) const = default;
};

} // namespace jorvex
