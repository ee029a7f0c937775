#pragma once

#include "core/async/Task.h"
#include "core/utils/Json.h"
#include "domain/contacts/book/ContactItem.h"
#include "features/profile/ProfileRules.h"

#include <QObject>

namespace jorvex {

/// What is known of the person of a profile: their profile as the server gave it, whether they are a
/// contact and the viewer's remark for them, kept current by the contact book and by profile events. The
/// person may be named by the id that the opener had, or by either id that the server gave.
class PersonRecord : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Names the person, and takes the contact book's word before the profile loads.
    void open(const QString& openedId, const QString& openedName);

    const ProfileRecord& record() const { return record_; }
    bool isContact() const { return isContact_; }
    bool isLoading() const { return isLoading_; }
    bool loadFailed() const { return loadFailed_; }
    /// The person's id as the server gave it, else the one that the page was opened with.
    QString id() const { return record_.id.isEmpty() ? openedId_ : record_.id; }

    /// Whether the value names this person: the id that the page was opened with, or either id of the server.
    bool matchesTarget(const QString& value) const;
    /// Whether the contact is this person, by any of those ids.
    bool isTarget(const ContactItem& contact) const;

    QString displayName() const;
    /// The nickname, shown beside a remark; empty without one.
    QString nicknameLine() const;
    QString remark() const;
    QString publicUsername() const;
    QString contactCloudId() const;
    QString cloudIdLine() const;

    void checkIsContact();
    Task<> load();
    void followContacts();
    void applyProfileEvent(const Json& frame);
    void setRemark(const QString& remark);
    /// Asks for the remark and saves it, also as the name of the private chat in the inbox.
    Task<> editRemark();
    void setContact(bool isContact);
    void setLoading();

signals:
    void changed();

private:
    QString openedId_;
    QString openedName_;
    ProfileRecord record_;
    std::optional<QString> remark_;
    bool isContact_ = false;
    bool isLoading_ = true;
    bool loadFailed_ = false;
};

} // namespace jorvex
