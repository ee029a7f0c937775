#pragma once

#include "domain/chat/messages/GroupNicknameVisibility.h"
#include "features/chat/context/ConversationContext.h"

#include <QIdentityProxyModel>

namespace jorvex {

/// How a message is shown among its neighbours.
struct RowPlace {
    Q_GADGET
    QML_VALUE_TYPE(rowPlace)
    Q_PROPERTY(QString divider MEMBER divider CONSTANT)
    Q_PROPERTY(bool isNotice MEMBER isNotice CONSTANT)
    Q_PROPERTY(QString notice MEMBER notice CONSTANT)
    Q_PROPERTY(bool isTopOfRun MEMBER isTopOfRun CONSTANT)
    Q_PROPERTY(bool isBottomOfRun MEMBER isBottomOfRun CONSTANT)
    Q_PROPERTY(bool showsHeading MEMBER showsHeading CONSTANT)
    Q_PROPERTY(bool opensProfile MEMBER opensProfile CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)

public:
    QString divider;
    bool isNotice = false;
    QString notice;
    bool isTopOfRun = true;
    bool isBottomOfRun = true;
    bool showsHeading = false;
    bool opensProfile = false;
    QString avatar;

    bool operator==(const RowPlace&) const = default;
};

/// A conversation's messages as rows: `message`, under the name by which the user knows its sender, and its
/// `place`. Both are worked out when a row asks, so loading a page costs nothing here.
class TimelineModel : public QIdentityProxyModel {
public:
    explicit TimelineModel(ConversationContext& context);

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    enum Role { messageRole = Qt::UserRole, placeRole, kindRole };

    struct Person {
        QString name;
        QString avatar;
    };

    void readContacts();
    void restate();
    MessageItem named(MessageItem message) const;
    RowPlace placeOf(int row) const;
    /// Rows of one kind can take each other's place in the list.
    QString kindOf(int row) const;
    QString avatarOf(const MessageItem& message) const;

    ConversationContext& context_;
    Lease<GroupNicknameVisibility> nicknames_;
    /// By id and by uuid.
    QHash<QString, Person> contacts_;
    /// The avatar that each sender's newest message carries, gathered once the rows have changed: looking for
    /// it row by row would cost every row that comes into view the whole history.
    mutable std::optional<QHash<QString, QString>> carriedAvatars_;
    Timer midnight_;
};

} // namespace jorvex
