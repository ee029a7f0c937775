/*
 * Supplies what the fuzz targets share: the process setup, the entry point that hands bytes to the
 * target's fuzz(), the check that stops the run, and a mutator that understands JSON. The fuzzer
 * initialises once, then alternates between mutating an input and running it. Input that parses as
 * JSON usually has one value changed in place; anything else goes to the built-in byte mutator.
 * Failures meet in the message handler, which prints the message and aborts so that the fuzzer
 * saves the input.
 */
#include "fuzz/Fuzzing.h"

#include "core/utils/Json.h"

#include <QGuiApplication>

#include <openssl/crypto.h>

#include <random>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t limit);

namespace jorvex {
namespace {

QJsonValue oddValue(std::minstd_rand& random)
{
    static const QJsonArray values{QJsonValue::Null,
                                   true,
                                   0,
                                   -1,
                                   1,
                                   2.5,
                                   1e308,
                                   -1e19,
                                   std::numeric_limits<qint64>::max(),
                                   std::numeric_limits<qint64>::min(),
                                   std::numeric_limits<int>::max(),
                                   "",
                                   "7",
                                   "{",
                                   "9999-12-31T23:59:59Z",
                                   QJsonArray(),
                                   QJsonArray{QJsonValue::Null, 1, "x"},
                                   QJsonObject()};
    return values.at(random() % values.size());
}

QJsonValue mutatedLeaf(const QJsonValue& value, std::minstd_rand& random)
{
    // Half of the leaves become an odd value of possibly another type; the rest are varied within
    // reach of the old one.
    if (random() % 2)
        return oddValue(random);
    // Small whole numbers, 0 to 119, have a fair chance of matching ids and counts used elsewhere.
    if (value.isDouble())
        return qint64(random() % 120);
    // Values other than strings give empty text here, so they too turn into strings.
    auto bytes = value.toString().toUtf8();
    const auto size = bytes.size();
    // Leaves 32 bytes for the mutator to grow into; the second resize trims to the length it
    // returns.
    bytes.resize(size + 32);
    bytes.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(bytes.data()), size, bytes.size()));
    return QString::fromUtf8(bytes);
}

/// Changes one value somewhere inside. Flipping bytes would rarely get past the JSON parser.
QJsonValue mutated(const QJsonValue& value, std::minstd_rand& random)
{
    // One time in eight the walk stops early and replaces a whole object or array with a leaf.
    const bool descends = random() % 8;
    // toObject() gives an empty object for any other type, so the emptiness test also serves as
    // the type test; the array branch works the same way.
    if (auto object = value.toObject(); descends && !object.isEmpty()) {
        auto member = object.begin() + random() % object.size();
        *member = mutated(*member, random);
        return object;
    }
    if (auto array = value.toArray(); descends && !array.isEmpty()) {
        const auto position = random() % array.size();
        array[position] = mutated(array.at(position), random);
        return array;
    }
    return mutatedLeaf(value, random);
}

} // namespace

void promise(bool kept, const char* what)
{
    // qFatal reaches the handler installed at startup, which aborts.
    if (!kept)
        qFatal("Broken promise: %s", what);
}

} // namespace jorvex

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // The fuzzer leaves through exit() while a session may still be making its device keys on another thread,
    // which would crash in a library that had already been torn down.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    // Never destroyed: the fuzzer leaves through exit(), beneath whatever the target still holds.
    static auto* const application [[maybe_unused]] = new QGuiApplication(*count, *arguments);
    // Other messages are dropped without printing, which keeps the fuzzer's output readable.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg || message.startsWith("[Uncaught]")) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            std::abort();
        }
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    jorvex::fuzz(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t limit, unsigned seed)
{
    // Drawing everything from the given seed makes a mutation repeatable.
    std::minstd_rand random(seed);
    const auto json =
        jorvex::Json::tryParse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (json && random() % 10) {
        const auto value = jorvex::mutated(json->value(), random);
        // A root that has become something other than an object gives no bytes. That case, like a
        // result longer than the limit, falls through to the byte mutator, so the buffer is never
        // overrun.
        const auto bytes = value.isObject() ? jorvex::toJsonBytes(value) : QByteArray();
        if (!bytes.isEmpty() && size_t(bytes.size()) <= limit)
            return std::ranges::copy(bytes, data).out - data;
    }
    return LLVMFuzzerMutate(data, size, limit);
}
