#pragma once

#include <QByteArray>

// Each target defines fuzz(). A crash, a sanitizer's report, an exception that escapes, a defect in the log
// or a broken promise is a finding.
namespace jorvex {

void fuzz(const QByteArray& input);

void promise(bool kept, const char* what);

} // namespace jorvex
