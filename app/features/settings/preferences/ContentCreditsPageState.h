#pragma once

#include "core/router/PageState.h"

namespace jorvex {

/// Where the built-in pictures, icons and tones come from, and under which licences. The document is the same
/// in every language, since each section says it in Chinese and in English.
class ContentCreditsPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString document READ document CONSTANT)

public:
    static QString document();
    /// Opens the link in the browser if it is an https address, and does nothing otherwise.
    Q_INVOKABLE static void openLink(const QString& link);
};

/// Whether the credits open a link: only a well-formed https address.
bool opensCreditLink(const QString& link);

} // namespace jorvex
