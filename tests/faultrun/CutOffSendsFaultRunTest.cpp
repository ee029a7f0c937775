#include "TwoClients.h"

namespace jorvex {
namespace {

/// How the server stands while alice's texts are on their way and her client is killed.
struct Cut {
    const char* name;
    int texts;
    std::function<void(devserver::Faults&)> fault;
};

class CutOffSends : public TwoClients, public WithParamInterface<Cut> {};

/// Texts that the client was still sending when its process was killed are sent again under their own ids
/// when it starts again, whether or not the server had taken them: each reaches bob once, and alice's client
/// shows all of them sent, in the order in which she wrote them.
TEST_P(CutOffSends, ReachTheOtherSideOnceAfterARestart)
{
    const auto& cut = GetParam();
    cut.fault(server.faults());
    QStringList texts;
    for (int number = 1; number <= cut.texts; ++number) {
        texts.append(QString("k-%1").arg(number, 3, 10, QChar('0')));
        alice.tell({{"send", texts.last()}});
    }
    pass(500ms);
    ASSERT_NO_FATAL_FAILURE(killAndRestartAlice());

    waitUntil(
        [&] {
            pass(500ms);
            return alice.report()["shown"].strings() == texts;
        },
        60s);
    const auto report = alice.report();
    EXPECT_EQ(report["shown"].strings(), texts) << toJsonBytes(report.object()).toStdString();
    EXPECT_THAT(report["failed"].strings(), IsEmpty());
    EXPECT_EQ(server.textsSeenBy("bob"), texts);
}

const Cut cuts[] = {
    // The server took the first and holds its answer; the others wait behind it.
    {"MidBurst", 15,
     [](devserver::Faults& faults) { faults.hold("POST /message/send", devserver::Faults::always); }},
    // Nothing reaches the server.
    {"Offline", 4,
     [](devserver::Faults& faults) { faults.swallow("POST /message/send", devserver::Faults::always); }},
};

INSTANTIATE_TEST_SUITE_P(Kills, CutOffSends, ValuesIn(cuts), [](const auto& cut) { return cut.param.name; });

} // namespace
} // namespace jorvex
