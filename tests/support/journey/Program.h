#pragma once

#include <QProcess>

namespace jorvex {

/// The program itself, as the user starts it, on a profile.
class Program : public QProcess {
public:
    explicit Program(const QString& profile);
    ~Program() override;

    bool hasEnded() const { return state() == QProcess::NotRunning; }
    bool endedWith(int code) const
    {
        return hasEnded() && exitStatus() == QProcess::NormalExit && exitCode() == code;
    }
    /// Its visible windows, as the window system lists them: none at first, which the search tells as a
    /// failure.
    QStringList windows() const;
};

} // namespace jorvex
