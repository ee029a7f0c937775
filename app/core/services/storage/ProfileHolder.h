#pragma once

#include "core/utils/ProfileLock.h"

#include <QLocalServer>

#include <memory>

class QLocalSocket;

namespace jorvex {

/// One program per profile. The first start on a profile holds it and hears every later start there, which
/// asks it to show its window and ends, having read and written nothing of the profile. Its lock says who
/// holds the profile and where; its socket, which only one process can listen on, says that the holder is
/// this one and lets the later starts reach it.
class ProfileHolder : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        /// This process holds the profile for as long as the holder lives.
        held,
        /// The program that holds it was asked to show its window, and said that it did.
        shownByItsHolder,
        /// The program that holds it was reached but does not answer: stopped, say, or hung.
        notAnswering,
        /// A program that this one cannot reach holds it: on another machine, say, or in another namespace.
        heldElsewhere,
    };

    /// Decides, before anything of the profile is read or written, whether this process may run on the
    /// profile whose own folder is given. Only a held claim sets `holder`.
    static Claim claim(const QString& folder, std::unique_ptr<ProfileHolder>& holder);
    /// Where the holder of the profile in that folder listens: in a folder that only its user may enter.
    static QString serverName(const QString& folder);

    /// The lock file in the profile's folder.
    static constexpr char lockName[] = "profile.lock";

    /// Stops listening, gives up the profile and only then lets the starts that wait for it go on.
    ~ProfileHolder() override;

    /// The program has begun to quit: from now on a later start is told so, rather than that the window was
    /// shown, and waits until this holder has let go of the profile.
    void letGo();

signals:
    /// A later start on the profile asks for the window.
    void showRequested();

private:
    explicit ProfileHolder(const QString& folder);
    /// Listens for later starts; false where another process listens there already.
    bool listen(const QString& name);
    void answer(QLocalSocket& socket);

    ProfileLock lock_;
    QLocalServer server_;
    bool lettingGo_ = false;
};

} // namespace jorvex
