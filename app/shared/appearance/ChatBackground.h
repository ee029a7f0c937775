#pragma once

#include "core/utils/AccountPreferences.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace jorvex {

enum class ChatBackgroundType { solid, gradient, image, pattern };

/// What is drawn behind the messages. The default is the page's own plain colour.
struct ChatBackground {
    Q_GADGET
    QML_VALUE_TYPE(chatBackground)
    Q_PROPERTY(bool hasColor READ hasColor CONSTANT)
    Q_PROPERTY(bool showsGradient READ showsGradient CONSTANT)
    Q_PROPERTY(bool showsImage READ showsImage CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)
    Q_PROPERTY(bool patternOverlay MEMBER patternOverlay CONSTANT)

public:
    ChatBackgroundType type = ChatBackgroundType::solid;
    QColor color;
    /// From top to bottom.
    QList<QColor> gradient;
    QString imagePath;
    /// Set in every background that the user chose.
    bool patternOverlay = false;

    static ChatBackground ofColor(const QColor& color);
    static ChatBackground ofGradient(const QList<QColor>& colors);

    bool hasColor() const { return type == ChatBackgroundType::solid && color.isValid(); }
    bool showsImage() const { return type == ChatBackgroundType::image && !imagePath.isEmpty(); }
    bool showsGradient() const { return type != ChatBackgroundType::solid && !showsImage(); }
    /// Its own gradient, or else the theme's.
    Q_INVOKABLE QList<QColor> gradientColors(bool dark) const;

    bool operator==(const ChatBackground&) const = default;
};

const QList<QList<QColor>>& presetGradients();

/// The background of every conversation that has none of its own.
class ChatBackgroundNotifier : public QObject {
    Q_OBJECT

public:
    explicit ChatBackgroundNotifier(AccountPreferences& preferences);

    const ChatBackground& value() const { return value_; }
    void setSolidColor(const QColor& color);
    /// Takes a position in presetGradients().
    void setGradient(int index);

signals:
    void changed();

private:
    void reload();

    AccountPreferences& preferences_;
    ChatBackground value_;
};

extern const Provider<ChatBackgroundNotifier> chatBackgroundProvider;

} // namespace jorvex
