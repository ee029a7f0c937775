#include "core/utils/IniText.h"

namespace jorvex {
namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// Letters, digits and "_-." stand as they are, a slash as a backslash, and the rest by its code.
QByteArray escapedKey(const QString& key)
{
    QByteArray text;
    for (const auto ch : key) {
        const auto code = ch.unicode();
        if (code == '/')
            text += '\\';
        else if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
                 (code >= '0' && code <= '9') || code == '_' || code == '-' || code == '.')
            text += char(code);
        else if (code <= 0xff)
            text += '%' + QByteArray::number(code, 16).rightJustified(2, '0').toUpper();
        else
            text += "%U" + QByteArray::number(code, 16).rightJustified(4, '0').toUpper();
    }
    return text;
}

/// Quoted, so that commas, semicolons and spaces at either end stay the text's own. A code's hex digits
/// run on as far as they go, so a digit after one is given by its code as well.
QByteArray quoted(const QString& value)
{
    // A leading "@" would mark a value of another type.
    const auto bytes = (value.startsWith('@') ? '@' + value : value).toUtf8();
    QByteArray text = "\"";
    bool afterCode = false;
    for (const char byte : bytes) {
        const auto code = uchar(byte);
        const bool wasAfterCode = std::exchange(afterCode, false);
        if (byte == '"' || byte == '\\') {
            text += '\\';
            text += byte;
        } else if (byte == '\n') {
            text += "\\n";
        } else if (byte == '\r') {
            text += "\\r";
        } else if (byte == '\t') {
            text += "\\t";
        } else if (code < 0x20 || (wasAfterCode && isHexDigit(byte))) {
            text += "\\x" + QByteArray::number(code, 16);
            afterCode = true;
        } else {
            text += byte;
        }
    }
    return text + '"';
}

} // namespace

QByteArray iniText(const QMap<QString, QVariant>& entries)
{
    QByteArray text = "[General]\n";
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        // Every entry that this program writes is a text.
        if (entry->typeId() != QMetaType::QString)
            continue;
        text += escapedKey(entry.key()) + '=' + quoted(entry->toString()) + '\n';
    }
    return text;
}

} // namespace jorvex
