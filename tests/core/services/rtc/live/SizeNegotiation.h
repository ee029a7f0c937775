#pragma once

#include <QObject>
#include <QSemaphore>

#include <atomic>
#include <functional>

namespace jorvex {

/// Catches the moment at which a remote video's scaler, in this process's media pipeline, asks its size
/// filter to accept the size that it has settled on. Once armed, the next such moment runs a change on the
/// test's thread and waits for it there, as if the view had been resized at that very instant.
class SizeNegotiation : public QObject {
public:
    SizeNegotiation();
    ~SizeNegotiation() override;

    void arm(std::function<void()> change);
    bool ran() const { return ran_; }

    /// Called on a streaming thread.
    void settling();

private:
    std::function<void()> change_;
    std::atomic<bool> armed_ = false;
    std::atomic<bool> ran_ = false;
    QSemaphore done_;
};

} // namespace jorvex
