#pragma once

#include "core/async/Clock.h"
#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/contacts/book/FriendRequests.h"

namespace jorvex {

/// One hit of a search: a user, a group or a channel.
struct SearchResult {
    Q_GADGET
    QML_VALUE_TYPE(searchResult)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString bio MEMBER bio CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(int memberCount MEMBER memberCount CONSTANT)
    Q_PROPERTY(bool isMember MEMBER isMember CONSTANT)
    Q_PROPERTY(QString nicknameColor MEMBER nicknameColor CONSTANT)
    Q_PROPERTY(QString emojiAvatar MEMBER emojiAvatar CONSTANT)
    Q_PROPERTY(QString premiumType MEMBER premiumType CONSTANT)
    Q_PROPERTY(bool canAdd MEMBER canAdd CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)

public:
    QString id;
    QString name;
    QString username;
    QString avatar;
    QString bio;
    /// "user", "group" or "channel"; any other type is a channel.
    QString type = QStringLiteral("user");
    int memberCount = 0;
    bool isMember = false;
    QString nicknameColor;
    QString emojiAvatar;
    QString premiumType;
    // The page fills these in.
    bool canAdd = false;
    QString key;

    bool isUser() const { return type == "user"; }
    /// Throws JsonError for a value of the wrong type.
    static SearchResult fromJson(const Json& json);
    bool operator==(const SearchResult&) const = default;
};

/// The keyword that a search sends: trimmed, without one leading "@"; empty sends nothing.
QString searchKeyword(const QString& text);

/// Finds users, groups and channels by their public id or username, sends friend requests and opens chats.
/// Embedded, it is the shell's right panel.
class NewContactPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "embedded")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* results READ results CONSTANT)
    Q_PROPERTY(bool loading MEMBER loading_ NOTIFY changed)
    Q_PROPERTY(QString error MEMBER error_ NOTIFY changed)
    Q_PROPERTY(QString text MEMBER text_ NOTIFY changed)
    Q_PROPERTY(QString noResultsText READ noResultsText NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)

public:
    ListModelBase* results() { return &results_; }
    QString noResultsText() const;
    QString hint() const;

    /// Every edit waits for half a second of quiet before it searches.
    Q_INVOKABLE void edit(const QString& text);
    /// The keyboard's search key searches at once.
    Q_INVOKABLE void submit() { search(text_); }
    Q_INVOKABLE void open(const QString& id);
    Q_INVOKABLE void startChat(const QString& id) { runStartChat(id); }
    Q_INVOKABLE void add(const QString& id) { runAdd(id); }
    Q_INVOKABLE void cancel();

private:
    void start() override;
    bool embedded() const { return argument<bool>("embedded"); }
    std::optional<SearchResult> hit(const QString& id) const;
    void publish();
    Task<> search(QString text);
    Task<> runAdd(QString id);
    Task<> runStartChat(QString id);

    ApiClient& api_ = apiClientProvider();
    ContactListNotifier& book_ = contactListProvider();
    DesktopSelection& selection_ = desktopSelectionProvider();
    QString text_;
    int searchSeq_ = 0;
    bool loading_ = false;
    QString error_;
    QList<SearchResult> hits_;
    QSet<QString> addingIds_;
    Timer quiet_;
    ListModel<SearchResult> results_{&SearchResult::key, this};
};

} // namespace jorvex
