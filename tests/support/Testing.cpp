/*
 * Drives the Qt event loop by hand for tests and turns JSON texts and folders into lists that can
 * be compared. The container fixture relies on the same loop handling: between two containers it
 * destroys the old one, drains the global thread pool and then runs what both have posted.
 */
#include "support/Testing.h"

#include "core/i18n/LanguageNotifier.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDirIterator>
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
    // Wakes the loop every 5 ms; without it, WaitForMoreEvents could block past the deadline when
    // no event arrives.
    poll.start(5ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Calling processEvents outside a running loop can leave deferred deletions pending, so
        // they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

namespace {

/// Walks a JSON text that is known to be well formed.
class KeyWalker {
public:
    explicit KeyWalker(const QByteArray& json) : json_(json) {}

    QStringList keys()
    {
        value({});
        return keys_;
    }

private:
    void skipSpace()
    {
        while (at_ < json_.size() && QChar(json_[at_]).isSpace())
            ++at_;
    }
    // Starts on the opening quote and ends just past the closing one. A backslash skips two
    // characters, so an escaped quote does not end the string; the escapes are returned undecoded.
    QByteArray string()
    {
        const auto start = ++at_;
        while (json_[at_] != '"')
            at_ += json_[at_] == '\\' ? 2 : 1;
        return json_.mid(start, at_++ - start);
    }
    // Leaves at_ just behind the value. The path is empty or ends in a slash:
    // {"a":[{"b":1},{"b":2}]} gives a, a/b, a/b, since an array adds nothing to the path and
    // repeated keys are kept.
    void value(const QString& path)
    {
        skipSpace();
        if (json_[at_] == '{') {
            for (++at_, skipSpace(); json_[at_] != '}'; skipSpace()) {
                if (json_[at_] == ',') {
                    ++at_;
                    skipSpace();
                }
                const auto key = QString::fromUtf8(string());
                keys_.append(path + key);
                skipSpace();
                ++at_; // the colon
                value(path + key + '/');
            }
            ++at_;
        } else if (json_[at_] == '[') {
            for (++at_, skipSpace(); json_[at_] != ']'; skipSpace()) {
                if (json_[at_] == ',')
                    ++at_;
                value(path);
            }
            ++at_;
        } else if (json_[at_] == '"') {
            string();
        } else {
            // Stops on the delimiter and leaves it to the caller; the size check ends a bare
            // number at the top level.
            while (at_ < json_.size() && !QByteArray(",}] \n").contains(json_[at_]))
                ++at_;
        }
    }

    const QByteArray& json_;
    qsizetype at_ = 0;
    QStringList keys_;
};

} // namespace

QStringList writtenKeys(const QByteArray& json)
{
    return KeyWalker(json).keys();
}

QStringList filesAndContents(const QString& folder)
{
    QStringList found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const auto path = entries.next();
        const auto info = entries.fileInfo();
        QFile file(path);
        // Links are not followed: they are listed as "folder" or "other" by what they point to,
        // and a file that cannot be opened is "other" too.
        const auto contents =
            info.isFile() && !info.isSymLink() && file.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()
                : QByteArray(info.isDir() ? "folder" : "other");
        found << QDir(folder).relativeFilePath(path) + ' ' + contents + ' ' +
                     QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, so equal folders compare equal only after sorting.
    found.sort();
    return found;
}

void settle()
{
    // Work that posts further work gets up to sixteen turns; the bound keeps endless reposting
    // from hanging the test.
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
    // Closed here, while folder_ still exists for whatever the services write as they end.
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
    // Pool tasks may post results to this thread, so settling comes after they are done.
    QThreadPool::globalInstance()->waitForDone();
    settle();
}

} // namespace jorvex
