/*
 * Takes a picture from one of three sources, decodes its QR codes and carries out what the code
 * asks for. runScan starts a source and holds processing_ for the whole chain, including the time
 * spent waiting for pages, sheets and server answers. The sources meet in scanPicture, which
 * passes the decoded result to act, and act picks the handler for the kind of code. Handlers close
 * the scanner when their work leads elsewhere and leave it open after a failure, so that the user
 * can scan again.
 */
#include "features/chat/tools/scanner/QRScannerPageState.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/network/ApiConfig.h"
#include "core/network/ServerMessages.h"
#include "core/router/Address.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "core/services/session/AuthService.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "domain/contacts/book/FriendRequests.h"
#include "features/chat/cards/IdentityCards.h"
#include "features/chat/screenshot/Screenshot.h"
#include "shared/files/DesktopClipboard.h"
#include "shared/files/FileChooser.h"
#include "shared/qr/QrCode.h"
#include "shared/views/prompts/Prompts.h"
#include "shared/views/text/ProductShare.h"

#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QJsonArray>

namespace jorvex {
namespace {

QString unrecognisedText()
{
    return pickText("无法识别", "無法識別", "Unable to recognize QR code");
}

QString failedText()
{
    return pickText("识别失败，请重试", "識別失敗，請重試", "Could not scan. Please try again.");
}

/// Pictures are decoded away from the UI thread; a file that is no picture decodes to no code.
QStringList decodePicture(const QByteArray& bytes)
{
    QImage picture;
    picture.loadFromData(bytes);
    return picture.isNull() ? QStringList() : decodeQrTexts(picture);
}

} // namespace

SelectedChatInfo joinedChat(const Json& joined)
{
    // A blank avatar stays empty instead of being made into a media address. Only a null name gets
    // the localized word, and a missing type counts as 2, which gives "group".
    const auto avatar = joined["chat_avatar"].text().trimmed();
    return {.conversationId = joined["chat_id"].idText(),
            .title = joined["chat_name"].isNull() ? localized("chat_kind_group") : joined["chat_name"].text(),
            .avatarUrl = avatar.isEmpty() ? QString() : ApiConfig::getMediaUrl(avatar),
            .chatType = joined["chat_type"].looseInteger().value_or(2) == 3 ? "channel" : "group"};
}

Task<> QRScannerPageState::runScan(Source source)
{
    // Nothing suspends between this check and setting the flag, so a second request made while a
    // scan waits returns here.
    if (processing_)
        co_return;
    processing_ = true;
    emit changed();
    try {
        // An early co_return in a source comes back here like a normal end, and a std::exception
        // that no handler took becomes the general failure message. Either way the flag is cleared
        // below; left set, it would refuse every later scan.
        co_await (this->*source)();
    } catch (const std::exception&) {
        AppSnackBar::plain(failedText());
    }
    processing_ = false;
    emit changed();
}

Task<> QRScannerPageState::pickFile()
{
    const auto files = co_await fileChooserProvider().pickFiles(
        {.extensions = {"png", "jpg", "jpeg", "bmp", "gif", "webp"}});
    // Choosing nothing ends the scan without a message.
    if (files.isEmpty())
        co_return;
    // The file is read in the background too, with the path copied into the lambda. A file that
    // cannot be opened gives empty bytes, which decode to no code and so end without an exception.
    const auto bytes = co_await inBackground([path = files.front()] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    });
    co_await scanPicture(bytes);
}

Task<> QRScannerPageState::readClipboard()
{
    const auto bytes = co_await readDesktopImage();
    if (bytes.isEmpty()) {
        AppSnackBar::plain(
            pickText("剪贴板中没有图片", "剪貼簿中沒有圖片", "There is no picture on the clipboard"));
        co_return;
    }
    co_await scanPicture(bytes);
}

Task<> QRScannerPageState::captureRegion()
{
    // An empty capture ends quietly, whereas an empty clipboard is reported.
    const auto png = co_await captureDesktopRegion();
    if (!png.isEmpty())
        co_await scanPicture(png);
}

Task<> QRScannerPageState::scanPicture(QByteArray bytes)
{
    const auto texts = co_await inBackground([bytes] { return decodePicture(bytes); });
    // The download address is passed along so that the product's own link can be told from other
    // codes.
    co_await act(readScannedCode(texts, productDownloadUri()));
}

Task<> QRScannerPageState::act(ScannedCode code)
{
    switch (code.kind) {
    case ScannedCode::Kind::none:
    case ScannedCode::Kind::unrecognised:
        AppSnackBar::plain(unrecognisedText());
        co_return;
    case ScannedCode::Kind::download:
        // The download page opens in the browser, and the scanner has done its work.
        if (!QDesktopServices::openUrl(code.address)) {
            // The scanner stays open when the address could not be handed over.
            AppSnackBar::plain(failedText());
            co_return;
        }
        close();
        co_return;
    case ScannedCode::Kind::code:
        break;
    }
    // Only Kind::code gets this far. The reference points into code, which this coroutine holds by
    // value, so it stays valid across the awaits below.
    const auto& id = code.payload.id;
    switch (code.payload.type) {
    case ZunaroQrType::login:
        co_await confirmDesktopLogin(id);
        break;
    case ZunaroQrType::group:
        co_await joinGroup(id);
        break;
    case ZunaroQrType::user:
        co_await openUser(id);
        break;
    }
}

Task<> QRScannerPageState::confirmDesktopLogin(QString ticket)
{
    // The wait lasts until the pushed page gives its result. Anything that does not convert to
    // true leaves the scanner open without a message.
    const auto approved = co_await router().push(makeAddress({"desktop-login", ticket}));
    if (approved.toBool()) {
        AppSnackBar::plain(pickText("已确认登录桌面设备", "已確認登入桌面裝置", "Desktop login approved"));
        close();
    }
}

// The token is put back behind its prefix for the check, so "abc" is tested as "group:abc". One
// that fails never becomes part of a request path.
Task<> QRScannerPageState::joinGroup(QString token)
{
    // An invitation is a token of the card's own alphabet; anything else is no code of ours.
    if (!groupInviteToken("group:" + token)) {
        AppSnackBar::plain(unrecognisedText());
        co_return;
    }
    const FallbackTexts failed{"加入群组失败，请重试", "加入群組失敗，請重試",
                               "Failed to join group. Please try again."};
    // A JsonError from reading the answer is caught here, so the user is told that joining failed
    // and not that the scan did.
    try {
        const auto joined = co_await apiClientProvider().post(ApiPath("chat/invite") / token / "join");
        if (!joined.isSuccess() || !joined.hasData()) {
            AppSnackBar::plain(localizeServerMessage(joined.message, failed));
            co_return;
        }
        // A successful answer's message is the envelope's own "success", which says nothing of the request.
        if (joined.data["requires_approval"].isTrue()) {
            AppSnackBar::plain(pickText("已提交加入申请，请等待管理员审批",
                                        "已提交加入申請，請等待管理員審批",
                                        "Join request submitted. Please wait for approval."));
            co_return;
        }
        const auto group = joinedChat(joined.data);
        // Without an id there is no conversation to open, so a successful answer that lacks one is
        // treated as a failure.
        if (group.conversationId.isEmpty()) {
            AppSnackBar::plain(localizeServerMessage({}, failed));
            co_return;
        }
        // The joined conversation is listed before it opens, and the scanner's place goes to it.
        co_await chatListProvider().loader().loadFromServer();
        desktopSelectionProvider().openChat(group);
        close();
    } catch (const JsonError&) {
        AppSnackBar::plain(localizeServerMessage({}, failed));
    }
}

Task<> QRScannerPageState::openUser(QString id)
{
    // The user's own code is settled before any request is made.
    if (id == authServiceProvider().userId()) {
        AppSnackBar::plain(pickText("这是你自己的二维码", "這是你自己的二維碼", "This is your own QR code"));
        co_return;
    }
    // Each scan is meant, however soon it follows the last: it is not throttled.
    const auto answer = co_await apiClientProvider().get(ApiPath("user") / id, {.fresh = true});
    if (!answer.isSuccess() || !answer.data.isObject()) {
        AppSnackBar::plain(unrecognisedText());
        co_return;
    }
    auto user = scannedUser(answer.data);
    // The scanned id stands in when the answer has none, because the contact lookup, the new chat
    // and the friend request all go by user.id.
    if (user.id.isEmpty())
        user.id = id;
    auto& book = contactListProvider();
    // The book is loaded before the lookup, so someone who became a contact since the last load
    // gets the chat and not the offer of a friend request.
    co_await book.loadFromServer();
    if (book.find(user.id)) {
        co_await openPrivateChat(user);
        co_return;
    }
    const auto choice =
        co_await router().show(sheetPage("Jorvex.Scanner/ScannedUserSheet", {{"userId", user.id},
                                                                             {"name", user.name},
                                                                             {"username", user.username},
                                                                             {"avatarUrl", user.avatarUrl},
                                                                             {"bio", user.bio}}));
    // A sheet that closes without a choice matches neither text, and the scan ends there.
    if (choice.toString() == "addFriend")
        co_await addFriend(user);
    else if (choice.toString() == "viewProfile")
        openProfile(user);
}

Task<> QRScannerPageState::openPrivateChat(ScannedUser user)
{
    const FallbackTexts failed{"打开聊天失败，请重试", "開啟聊天失敗，請重試",
                               "Failed to open chat. Please try again."};
    const auto created = co_await apiClientProvider().post(
        ApiPath("chat/create"), QJsonObject{{"type", 1}, {"member_ids", QJsonArray{user.id}}});
    // An empty chatId covers two failures: a refused request, and a success without a uuid. The
    // message below tells them apart, using the server's words only for the refusal.
    const auto chatId = created.isSuccess() ? created.data["uuid"].idText() : QString();
    if (chatId.isEmpty()) {
        // A successful answer's message is the envelope's own "success", which says nothing of the chat.
        AppSnackBar::plain(localizeServerMessage(created.isSuccess() ? QString() : created.message, failed));
        co_return;
    }
    // As with a joined group, the list is loaded before the chat is selected, and the scanner
    // closes last.
    co_await chatListProvider().loader().loadFromServer();
    desktopSelectionProvider().openChat(
        {.conversationId = chatId, .title = user.name, .avatarUrl = user.avatarUrl, .chatType = "private"});
    close();
}

Task<> QRScannerPageState::addFriend(ScannedUser user)
{
    // The test is whether there is an introduction at all, not whether it has text: an empty one
    // would still be sent.
    const auto introduction = co_await friendVerification();
    if (!introduction)
        co_return;
    const auto added = co_await contactListProvider().addContact(user.id, *introduction);
    if (added.isSuccess()) {
        // The request list is refreshed only after a success, and the scanner stays open in both
        // cases.
        friendRequestsProvider().refresh();
        AppSnackBar::plain(localized("friend_request_sent"));
    } else {
        AppSnackBar::plain(
            pickText("添加失败，请重试", "新增失敗，請重試", "Failed to add contact. Please try again."));
    }
}

void QRScannerPageState::openProfile(const ScannedUser& user)
{
    QList<std::pair<QString, QString>> query{{"name", user.name}};
    if (!user.avatarUrl.isEmpty())
        query.append({"avatar", user.avatarUrl});
    // The profile takes the scanner's place.
    const auto address = makeAddress({"user", user.id}, query);
    close();
    appRouterProvider().push(address);
}

} // namespace jorvex
