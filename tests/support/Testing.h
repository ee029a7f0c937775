#pragma once

#include "core/async/Await.h"
#include "core/state/Container.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

// So that failures show Qt's texts as texts.
void PrintTo(const QString& text, std::ostream* stream);
void PrintTo(const QByteArray& bytes, std::ostream* stream);

namespace jorvex {

using namespace ::testing;

/// Runs the event loop until the condition holds, and tells whether it did within the limit of real time.
bool waitUntil(const std::function<bool()>& condition, Duration limit = 20s);

/// Runs everything that is ready to run, without waiting for the network or for other threads.
void settle();

/// Runs the event loop until the task has ended, and returns its value.
template <class T>
T await(const Task<T>& task)
{
    if (!waitUntil([&] { return task.isDone(); }))
        throw std::runtime_error("the task never ended");
    return task.result();
}

/// Like EXPECT_THAT, but runs the event loop until the expression matches.
#define EXPECT_EVENTUALLY(expression, matcher)                                                               \
    if (!::jorvex::waitUntil([&] { return ::testing::Value(expression, matcher); }))                         \
    EXPECT_THAT(expression, matcher)

#define ASSERT_EVENTUALLY(expression, matcher)                                                               \
    if (!::jorvex::waitUntil([&] { return ::testing::Value(expression, matcher); }))                         \
    ASSERT_THAT(expression, matcher)

/// The lines logged since the test began, or since they were last forgotten.
QStringList loggedLines();
/// A test of many rounds forgets each round's lines, which would otherwise count as memory that the program
/// keeps.
void forgetLoggedLines();

/// Every file and folder below the folder, each with what it holds (a digest of a file's bytes) and when it
/// was last changed, in order: two lists are equal when nothing was written there in between.
QStringList filesAndContents(const QString& folder);

/// The keys of a JSON text in the order in which they are written, each with the keys of the objects that
/// hold it, as in "e2ee/envelopes/user_id".
QStringList writtenKeys(const QByteArray& json);

/// A fresh container over empty user folders, in English.
class ContainerTest : public Test {
protected:
    ContainerTest();
    ~ContainerTest() override;

    /// Destroys every service and starts again over the same folders, as a new process would.
    void restartContainer();
    /// A path in a scratch folder that goes with the test.
    QString scratchPath(const QString& name) const { return folder_.filePath(name); }

private:
    void closeContainer();

    QTemporaryDir folder_;
    std::unique_ptr<Container> container_;
};

} // namespace jorvex
