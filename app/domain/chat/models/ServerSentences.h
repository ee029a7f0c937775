#pragma once

#include <QString>

#include <optional>

namespace jorvex {

/// The one whom a sentence about a claim, a payment or a new chat names first, as the reader knows them.
struct SentenceSubject {
    /// The reader is that person, and reads it in the first person.
    bool isReader = false;
    /// The name that the reader gave that person, in place of the one that the server wrote.
    QString remark;
};

/// One of the server's Simplified Chinese sentences in the interface language; nothing for any other text.
std::optional<QString> translateServerSentence(const QString& sentence, const SentenceSubject& subject = {});

} // namespace jorvex
