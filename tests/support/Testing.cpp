#include "support/Testing.h"

#include "core/i18n/LanguageNotifier.h"

#include <QDeadlineTimer>
#include <QThreadPool>
#include <QTimer>

void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* stream)
{
    *stream << testing::PrintToString(bytes.left(200).toStdString()) << " (" << bytes.size() << " bytes)";
}

namespace jorvex {

bool waitUntil(const std::function<bool()>& condition, Duration limit)
{
    const QDeadlineTimer deadline(limit);
    QTimer poll;
    poll.start(5ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void settle()
{
    for (int turn = 0; turn < 16; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

ContainerTest::ContainerTest()
{
    qputenv("JORVEX_PROFILE_DIR", scratchPath("profile").toLocal8Bit());
    container_ = std::make_unique<Container>();
    languageProvider().setLanguage(AppLanguage::en);
}

ContainerTest::~ContainerTest()
{
    closeContainer();
}

void ContainerTest::restartContainer()
{
    closeContainer();
    container_ = std::make_unique<Container>();
    languageProvider();
}

void ContainerTest::closeContainer()
{
    container_.reset();
    QThreadPool::globalInstance()->waitForDone();
    settle();
}

} // namespace jorvex
