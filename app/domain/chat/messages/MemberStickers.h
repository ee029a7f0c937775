#pragma once

#include "core/async/Task.h"
#include "core/services/membership/Membership.h"
#include "core/state/Family.h"

namespace jorvex {

class MembershipService;

/// Whether the user may use the stickers for members: not until the server has said so, and no longer once
/// the membership has run out.
class MemberStickers : public QObject {
    Q_OBJECT

public:
    MemberStickers(MembershipService& membership, bool isSignedIn);

    bool isAllowed() const { return isAllowed_; }

signals:
    void changed();

private:
    Task<> refresh();
    void setAllowed(bool allowed);

    MembershipService& membership_;
    bool isAllowed_ = false;
    Timer expiry_;
};

/// The server is asked again whenever the first lease is taken.
Lease<MemberStickers> memberStickersProvider();

bool stickerAccess(const std::optional<MembershipInfo>& info, const QDateTime& now);

} // namespace jorvex
