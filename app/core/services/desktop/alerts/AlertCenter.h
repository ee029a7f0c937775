#pragma once

#include "core/state/Container.h"

namespace jorvex {

enum class NotificationType {
    privateMessage,
    groupMessage,
    channelMessage,
    momentLike,
    momentComment,
    momentReply
};

enum class LiveMessageAlert { none, soundOnly, soundAndBanner };

/// The user's switches that decide whether something alerts at all, and what its toast may reveal.
struct AlertSwitches {
    bool messageNotification = true;
    bool groupNotification = true;
    bool channelNotification = true;
    bool momentNotification = true;
    bool showPreview = true;
};

/// Where the features that decide on an alert meet the services that sound and show it. The owner of the
/// notification settings keeps the switches current.
class AlertCenter : public QObject {
    Q_OBJECT

public:
    void setSwitches(const AlertSwitches& switches) { switches_ = switches; }
    bool shouldShowNotification(NotificationType type) const;
    bool shouldShowPreview() const { return switches_.showPreview; }

signals:
    /// `inApp` tells that the application is in the foreground.
    void toneWanted(jorvex::NotificationType type, bool inApp, bool groupBuzz);
    /// A desktop toast; the payload comes from encodeChatNotification.
    void bannerWanted(const QString& title, const QString& body, const QString& payload);
    /// A line for the main window's message bar.
    void noticeWanted(const QString& text);

private:
    AlertSwitches switches_;
};

extern const Provider<AlertCenter> alertCenterProvider;

} // namespace jorvex
