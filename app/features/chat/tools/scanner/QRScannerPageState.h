#pragma once

#include "core/router/DesktopSelection.h"
#include "core/router/PageState.h"
#include "core/utils/Json.h"
#include "features/chat/tools/scanner/ScannedCode.h"

namespace jorvex {

/// The conversation that joining by an invitation leads to: named "Group" when the answer names none, and a
/// channel when its type says 3.
SelectedChatInfo joinedChat(const Json& joined);

/// Reads a QR code from a picture file, the clipboard's picture or a region of the screen, and acts on it:
/// the product's download address opens in the browser, a contact's code opens the chat, a stranger's offers
/// the profile or a friend request, a group code joins, a desktop sign-in code asks for confirmation. One
/// scan runs at a time; anything else is said in a message.
class QRScannerPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool processing READ isProcessing NOTIFY changed)

public:
    bool isProcessing() const { return processing_; }

    Q_INVOKABLE void scanFile() { runScan(&QRScannerPageState::pickFile); }
    Q_INVOKABLE void scanClipboard() { runScan(&QRScannerPageState::readClipboard); }
    Q_INVOKABLE void scanRegion() { runScan(&QRScannerPageState::captureRegion); }

private:
    using Source = Task<> (QRScannerPageState::*)();

    Task<> runScan(Source source);
    Task<> pickFile();
    Task<> readClipboard();
    Task<> captureRegion();
    Task<> scanPicture(QByteArray bytes);
    Task<> act(ScannedCode code);
    Task<> confirmDesktopLogin(QString ticket);
    Task<> joinGroup(QString token);
    Task<> openUser(QString id);
    Task<> openPrivateChat(ScannedUser user);
    Task<> addFriend(ScannedUser user);
    void openProfile(const ScannedUser& user);

    bool processing_ = false;
};

} // namespace jorvex
