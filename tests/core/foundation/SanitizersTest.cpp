#include "support/Testing.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>
#include <thread>

// Only the sanitizers' build has leak suppressions to check.
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))

namespace jorvex {

/// Leaks one block from a function that the test program's leak suppressions name. The block is made and lost
/// on a thread that ends, so that no stack still points at it when the check runs.
[[gnu::noinline]] void leakNamedInTheSuppressions()
{
    std::thread([] {
        void* block = std::malloc(48);
        asm volatile("" : : "r"(block) : "memory");
    }).join();
}

namespace {

// Most of the suppressions name functions, which LeakSanitizer knows only through the symbolizer; on a
// machine without one they match nothing, and every test that meets a library's leak fails for it.
TEST(Sanitizers, LeakSuppressionsMatchTheFunctionsThatTheyName)
{
    if (qEnvironmentVariableIsSet("JORVEX_LEAK_PROBE")) {
        leakNamedInTheSuppressions();
        return;
    }
    QProcess probe;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("JORVEX_LEAK_PROBE", "1");
    environment.insert("ASAN_OPTIONS", "detect_leaks=1:print_suppressions=1");
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=Sanitizers.LeakSuppressionsMatchTheFunctionsThatTheyName"});
    ASSERT_TRUE(probe.waitForFinished(60'000));
    const auto output = QString::fromLocal8Bit(probe.readAll());

    EXPECT_EQ(probe.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QRegularExpression(R"(\n\s+1\s+48 jorvex::leakNamedInTheSuppressions)")))
        << output.toStdString();
}

} // namespace
} // namespace jorvex

#endif
