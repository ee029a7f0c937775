#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace jorvex {

/// The requests by which the frame, the timeline and the composer of one open conversation reach one another.
/// Any part emits them; the part named above each group listens.
class ConversationRequests : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A conversation's context holds them")

public:
    using QObject::QObject;

signals:
    // To the timeline:
    /// Load the message if need be, centre it and highlight it.
    void jumpRequested(const QString& messageId);
    void newestRequested();
    // To the composer:
    void composerFocusRequested();
    /// The message area was clicked, which closes the composer's panels.
    void panelsDismissed();
    /// A sender's avatar was held: mention the member, or offer an admin's actions.
    void memberActionsRequested(const QString& userId, const QString& name);
    void filesDropped(const QList<QUrl>& files);
    // To the frame:
    void toastRequested(const QString& text);
    /// The same notice for what was not done, which must not look like what was.
    void refusalRequested(const QString& text);
    /// A message was pinned or unpinned from here.
    void pinsInvalidated();
};

} // namespace jorvex
