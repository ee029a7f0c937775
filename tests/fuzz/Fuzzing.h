#pragma once

#include <QByteArray>

// Each target defines fuzz(). A crash, a sanitizer's report, an exception that escapes, a defect in the log
// or a broken promise is a finding.
namespace jorvex {

void fuzz(const QByteArray& input);

void promise(bool kept, const char* what);

/// The session that a target keeps from input to input, made afresh every `inputs` of them so that what
/// the inputs leave behind does not pile up. The last one is never destroyed: the fuzzer leaves through
/// exit(), beneath it.
template <class Session>
Session& sessionFor(int inputs)
{
    static Session* session = nullptr;
    static int used = 0;
    if (used++ % inputs == 0) {
        delete session;
        session = new Session;
    }
    return *session;
}

} // namespace jorvex
