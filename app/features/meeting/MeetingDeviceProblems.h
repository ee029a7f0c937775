#pragma once

#include "core/services/rtc/RtcEngine.h"
#include "core/state/Container.h"

#include <QPointer>

namespace jorvex {

class MeetingMediaSession;

/// The own devices that a meeting's engine could not open, in the interface's words: the link to the room may
/// be fine while the speaker, the microphone or the camera is not, and only the log would know. It follows
/// the account's meeting media, so that a page opened again from the pill still knows what failed before it.
class MeetingDeviceProblems : public QObject {
    Q_OBJECT

public:
    explicit MeetingDeviceProblems(MeetingMediaSession& media);
    ~MeetingDeviceProblems() override { follow(nullptr); }

    /// Listens to that engine from now on; what another engine reported is forgotten.
    void follow(RtcEngine* engine);
    /// One line per device that failed, in the order they failed; empty while all work.
    QString text() const;
    /// Whether the engine told of that device's failure (an error code such as roomErrors::microphoneFailed).
    bool failed(int code) const { return std::ranges::find(codes_, code) != codes_.end(); }

signals:
    void changed();

private:
    QPointer<RtcEngine> engine_;
    RtcEventHandlerPtr handler_;
    std::vector<int> codes_;
};

extern const Provider<MeetingDeviceProblems> meetingDeviceProblemsProvider;

} // namespace jorvex
