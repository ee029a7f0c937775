/*
 * Presents the contact directory from a DirectoryView held per account, so reopening the page can
 * reuse the rows of the last visit. Changes to the book, the settings or the session run
 * rebuild(), which groups the contacts, decides on headers, flattens the sections into rows and
 * replaces the view's content. The view also marks itself stale on those signals, which tells
 * start() to rebuild if no page was there to do it. The other methods open chats, profiles and
 * pages, in the desktop panel when embedded and by route otherwise, with a few that are always
 * routes or sheets.
 */
#include "features/contacts/ContactsPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/ProfileOpening.h"
#include "core/utils/Text.h"
#include "domain/chat/list/SelfChat.h"
#include "domain/chat/summaries/InboxArrangement.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

QList<DirectoryRow> directoryRows(const QList<DirectorySection>& sections, bool withHeaders,
                                  const QSet<QString>& officialIds)
{
    QList<DirectoryRow> rows;
    for (const auto& section : sections) {
        // The "letter:" and "contact:" prefixes keep the keys of headers and contacts from
        // colliding in the one list.
        if (withHeaders)
            rows.append({.key = "letter:" + section.letter, .isHeader = true, .letter = section.letter});
        for (const auto& contact : section.contacts) {
            // The uuid must be filled before the lookup, or an empty entry among the official ids
            // would mark every contact without a uuid as official.
            rows.append({.key = "contact:" + contact.stableKey(),
                         .letter = section.letter,
                         .contactKey = contact.stableKey(),
                         .name = contact.name,
                         .avatar = contact.avatar,
                         .colorSeed = contact.id,
                         .nicknameColor = contact.nicknameColor,
                         .premiumType = contact.premiumType,
                         .emojiAvatar = contact.emojiAvatar,
                         .isOnline = contact.isOnline,
                         .isOfficial = !contact.uuid.isEmpty() && officialIds.contains(contact.uuid)});
        }
        // Marks the last contact of each section; the isHeader test spares the header of a section
        // without contacts. With two contacts under A and one under B, the rows are A, 1, 2, B, 3,
        // and rows 2 and 4 are marked. Without headers the list is a single run, and only its
        // final row is marked below.
        if (withHeaders && !rows.isEmpty() && !rows.last().isHeader)
            rows.last().lastInSection = true;
    }
    if (!withHeaders && !rows.isEmpty())
        rows.last().lastInSection = true;
    return rows;
}

const Provider<DirectoryView> directoryViewProvider{Lifetime::account,
                                                    [] { return std::make_unique<DirectoryView>(); }};

DirectoryView::DirectoryView()
{
    // Qt calls slots in the order they were connected, so for a page that connects later this runs
    // first and the page's rebuild() then clears the flag.
    const auto goStale = [this] { stale = true; };
    connect(&contactListProvider(), &ContactListNotifier::changed, this, goStale);
    connect(&systemSettingsProvider(), &SystemSettingsNotifier::changed, this, goStale);
    connect(&authServiceProvider(), &AuthService::stateChanged, this, goStale);
}

void ContactsPageState::start()
{
    connect(&book_, &ContactListNotifier::changed, this, &ContactsPageState::rebuild);
    connect(&requests_, &FriendRequests::changed, this, &PageState::changed);
    connect(&settings_, &SystemSettingsNotifier::changed, this, &ContactsPageState::rebuild);
    connect(&selection_, &DesktopSelection::changed, this, &PageState::changed);
    connect(&auth_, &AuthService::stateChanged, this, &ContactsPageState::rebuild);
    // The search box starts empty each time.
    if (view_.stale || view_.embedded != embedded() || !view_.query.isEmpty()) {
        // Reached when the kept view does not fit: its data changed, it was built for the other
        // layout, or a query was left in it. Otherwise the kept rows are shown without a rebuild.
        view_.query.clear();
        rebuild();
    }
    if (auth_.user())
        book_.initialize();
}

void ContactsPageState::rebuild()
{
    self_ = selfContact(auth_.user());
    const auto sections = contactSections(self_, book_.contacts(), view_.query, view_.order);
    // embedded() stands in for the desktop here, which is why a view built for one layout cannot
    // serve the other.
    view_.indexed = usesLetterIndex(sections, searching(), embedded());
    const auto& officials = settings_.value().officialUsers;
    const auto rows =
        directoryRows(sections, view_.indexed, QSet<QString>(officials.begin(), officials.end()));

    // Letters and their row positions are read back from the finished rows, so they match what is
    // shown. Two contacts under A and one under B give A at 0, B at 3 and a total of 3. Without
    // headers both letter containers stay empty.
    view_.total = 0;
    view_.letters.clear();
    view_.letterRows.clear();
    for (int index = 0; index < rows.size(); ++index) {
        if (rows[index].isHeader) {
            view_.letters.append(rows[index].letter);
            view_.letterRows.insert(rows[index].letter, index);
        } else {
            ++view_.total;
        }
    }
    view_.rows.assign(rows);
    view_.embedded = embedded();
    view_.stale = false;
    emit changed();
}

QString ContactsPageState::countText() const
{
    if (view_.total == 1)
        return pickText("1 位联系人", "1 位聯絡人", "1 contact");
    return pickText(QString("%1 位联系人").arg(view_.total), QString("%1 位聯絡人").arg(view_.total),
                    QString("%1 contacts").arg(view_.total));
}

QString ContactsPageState::emptyText() const
{
    return localized(searching() ? "no_contacts_found" : "no_contacts_yet");
}

QString ContactsPageState::selectedKey() const
{
    const auto& panel = selection_.panel();
    return embedded() && panel.panelType == DesktopPanelType::user ? panel.targetId : QString();
}

void ContactsPageState::search(const QString& text)
{
    if (text == view_.query)
        return;
    view_.query = text;
    rebuild();
}

void ContactsPageState::open(const QString& contactKey)
{
    // Tested before the book lookup, because the user's own row opens the self chat and not a
    // profile.
    if (self_ && contactKey == self_->stableKey()) {
        openSelfChat();
        return;
    }
    const auto contact = book_.find(contactKey);
    if (!contact)
        return;
    openPersonProfile(contactKey, contact->name, contact->avatar, embedded());
}

void ContactsPageState::openHub(DesktopPanelType type, const QString& path)
{
    if (embedded())
        selection_.setPanel({.panelType = type, .targetId = path});
    else
        router().push(path);
}

void ContactsPageState::openNewFriends()
{
    openHub(DesktopPanelType::friendRequests, "/contacts/new-friends");
}

void ContactsPageState::openGroups()
{
    openHub(DesktopPanelType::contactGroups, "/contacts/groups");
}

void ContactsPageState::openBroadcast()
{
    if (embedded()) {
        // "inDialog" is set only on this page; the one pushed by path goes without it.
        Page page{.view = "Jorvex.Contacts/BroadcastPage", .arguments = {{"inDialog", true}}};
        page.presentation = Page::Presentation::dialog;
        router().show(page);
    } else {
        router().push("/contacts/broadcast");
    }
}

void ContactsPageState::openBlocked()
{
    router().push("/settings/blocked");
}

Task<> ContactsPageState::runMenu(QRectF anchor)
{
    const QList<MobileAction> actions{
        {"group", localized("create_group_chat"), "group_add"},
        {"friend", localized("add_friend"), "person_add"},
        {"scan", localized("scan_function"), "qr_code_scanner"},
        {"channel", localized("new_channel_entry"), "campaign"},
    };
    const auto key = co_await showQuickActions(anchor, actions);
    // A key that matches no branch, such as an empty one, does nothing. For "friend" the embedded
    // test must come first, since the plain branch after it would match as well.
    if (key == "group")
        router().show(sheetPage("Jorvex.Inbox/CreateGroupSheet"));
    else if (key == "channel")
        router().show(sheetPage("Jorvex.Inbox/CreateChannelSheet"));
    else if (key == "scan")
        router().push("/scan");
    else if (key == "friend" && embedded())
        selection_.setPanel({.panelType = DesktopPanelType::searchUsers, .targetId = "search_users"});
    else if (key == "friend")
        router().push("/search-users");
}

Task<> ContactsPageState::runRefresh()
{
    if (refreshing_)
        co_return;
    refreshing_ = true;
    emit changed();
    co_await book_.refresh();
    // The official marks come from the settings, so those are invalidated along with the book
    // refresh.
    settings_.invalidate();
    refreshing_ = false;
    emit changed();
}

Task<> ContactsPageState::openSelfChat()
{
    // Without this guard a second tap during the wait could start another search and create a
    // second self chat.
    if (openingSelf_)
        co_return;
    openingSelf_ = true;
    const auto row = co_await findOrCreateSelfChat(chatListProvider());
    // Cleared before the result is tested, so that a failed attempt can be repeated.
    openingSelf_ = false;
    if (!row)
        co_return;
    const auto info = selectedChatInfo(*row);
    if (embedded()) {
        selection_.switchDestination(DesktopDestination::messages);
        selection_.openChat(info);
    } else {
        router().push(info.address());
    }
}

} // namespace jorvex
