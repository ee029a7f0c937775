#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/state/ListModel.h"
#include "domain/contacts/book/FriendRequests.h"
#include "features/contacts/ContactDirectory.h"

#include <QRectF>

namespace jorvex {

/// One row of the directory: a letter's header or a contact.
struct DirectoryRow {
    Q_GADGET
    QML_VALUE_TYPE(directoryRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(bool isHeader MEMBER isHeader CONSTANT)
    Q_PROPERTY(QString letter MEMBER letter CONSTANT)
    Q_PROPERTY(QString contactKey MEMBER contactKey CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString colorSeed MEMBER colorSeed CONSTANT)
    Q_PROPERTY(QString nicknameColor MEMBER nicknameColor CONSTANT)
    Q_PROPERTY(QString premiumType MEMBER premiumType CONSTANT)
    Q_PROPERTY(QString emojiAvatar MEMBER emojiAvatar CONSTANT)
    Q_PROPERTY(bool isOnline MEMBER isOnline CONSTANT)
    Q_PROPERTY(bool isOfficial MEMBER isOfficial CONSTANT)
    Q_PROPERTY(bool lastInSection MEMBER lastInSection CONSTANT)

public:
    QString key;
    bool isHeader = false;
    QString letter;
    QString contactKey;
    QString name;
    QString avatar;
    QString colorSeed;
    QString nicknameColor;
    QString premiumType;
    QString emojiAvatar;
    bool isOnline = false;
    bool isOfficial = false;
    bool lastInSection = false;

    bool operator==(const DirectoryRow&) const = default;
};

/// The rows of the sections: with the index, a header before each letter's contacts; without, the contacts.
QList<DirectoryRow> directoryRows(const QList<DirectorySection>& sections, bool withHeaders,
                                  const QSet<QString>& officialIds);

/// What the contacts tab shows, kept while the user is on other tabs so that coming back costs no rebuild.
/// It goes stale when the book, the settings or the user change behind it.
struct DirectoryView : QObject {
    DirectoryView();

    ListModel<DirectoryRow> rows{&DirectoryRow::key, this};
    QString query;
    QStringList letters;
    QHash<QString, int> letterRows;
    bool indexed = false;
    int total = 0;
    bool embedded = false;
    bool stale = true;
    NameOrder order;
};

extern const Provider<DirectoryView> directoryViewProvider;

/// The contacts tab: the directory of the contact book with the user first, its search, its letter index,
/// and what its rows and menu open. On the desktop ("embedded") profiles open in the shell's panel.
class ContactsPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "embedded")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(QStringList letters READ letters NOTIFY changed)
    Q_PROPERTY(bool indexed READ indexed NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool hasPendingRequests READ hasPendingRequests NOTIFY changed)
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY changed)
    Q_PROPERTY(bool refreshing MEMBER refreshing_ NOTIFY changed)
    Q_PROPERTY(bool embedded READ embedded CONSTANT)
    Q_PROPERTY(int total READ total NOTIFY changed)

public:
    ListModelBase* rows() { return &view_.rows; }
    QStringList letters() const { return view_.letters; }
    bool indexed() const { return view_.indexed; }
    bool searching() const { return !view_.query.trimmed().isEmpty(); }
    QString countText() const;
    QString emptyText() const;
    bool hasPendingRequests() const { return requests_.pendingCount() > 0; }
    QString selectedKey() const;
    bool embedded() const { return argument<bool>("embedded"); }
    /// The number of contacts listed, after the search.
    int total() const { return view_.total; }

    Q_INVOKABLE void search(const QString& text);
    /// The row at which a letter's section begins; -1 for a letter without one.
    Q_INVOKABLE int rowOfLetter(const QString& letter) const { return view_.letterRows.value(letter, -1); }
    Q_INVOKABLE void open(const QString& contactKey);
    Q_INVOKABLE void openNewFriends();
    Q_INVOKABLE void openGroups();
    Q_INVOKABLE void openBroadcast();
    Q_INVOKABLE void openBlocked();
    /// The add menu, under the button at this place of the window.
    Q_INVOKABLE void openMenu(const QRectF& anchor) { runMenu(anchor); }
    Q_INVOKABLE void refresh() { runRefresh(); }

private:
    void start() override;
    void rebuild();
    void openHub(DesktopPanelType type, const QString& path);
    Task<> runMenu(QRectF anchor);
    Task<> runRefresh();
    Task<> openSelfChat();

    ContactListNotifier& book_ = contactListProvider();
    FriendRequests& requests_ = friendRequestsProvider();
    AuthService& auth_ = authServiceProvider();
    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    DesktopSelection& selection_ = desktopSelectionProvider();
    std::optional<ContactItem> self_;
    DirectoryView& view_ = directoryViewProvider();
    bool refreshing_ = false;
    bool openingSelf_ = false;
};

} // namespace jorvex
