#pragma once

#include <QFile>
#include <QString>

#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace jorvex {

/// Another program that keeps writing to a full disk: it takes each block as soon as anything frees it, until
/// it goes. Its file stays, for the test to remove.
class DiskHog {
public:
    explicit DiskHog(const QString& path)
        : file_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)),
          writer_([this](const std::stop_token& stop) {
              const QByteArray page(4096, 'h');
              while (!stop.stop_requested())
                  (void)!::write(file_, page.constData(), page.size());
          })
    {
    }
    ~DiskHog()
    {
        writer_.request_stop();
        writer_.join();
        ::close(file_);
    }
    DiskHog(const DiskHog&) = delete;
    DiskHog& operator=(const DiskHog&) = delete;

private:
    int file_;
    std::jthread writer_;
};

} // namespace jorvex
