/*
 * Checks the format of sealed messages in two ways: against the openssl command, which would
 * reveal an error that our sealing and opening share, and by round trips between generated
 * identities. A body is encrypted once with fresh keys, and those keys are wrapped for each device
 * in an envelope. Of their 64 bytes the first 32 serve AES and the next 32 HMAC, which covers the
 * IV followed by the ciphertext. Opening gives nullopt when no envelope fits or the content is
 * unusable, and throws when the payload is damaged. The openssl command must be on the path.
 */
#include "core/services/e2ee/Sealing.h"
#include "support/Testing.h"

#include <QProcess>

namespace jorvex {
namespace {

const SealedBody body{{{"text", "你好 👋"}}, QJsonObject{{"msg_id", "m1"}}, {"carol"}};
// Compared byte for byte, so the order of the fields and the unescaped UTF-8 are part of the
// check. A QJsonObject would write its keys sorted, with content first.
constexpr auto bodyPlaintext =
    R"({"version":1,"content":{"text":"你好 👋"},"reply_to":{"msg_id":"m1"},"mentions":["carol"]})";

// The third field is the algorithm name; left empty, it makes the envelope carry the default one.
ChatDeviceKey deviceOf(const DeviceIdentity& identity)
{
    return {identity.userId, identity.deviceId, {}, identity.key.publicJwk()};
}

/// Holds the format against the openssl command, with a key pair that the command made.
class OpensslCommand : public Test {
protected:
    void SetUp() override
    {
        // The traditional form holds the numbers directly; in the wrapped form they sit inside an
        // octet string that asn1parse does not list as integers.
        openssl({"genrsa", "-traditional", "-out", keyFile, "2048"});
        // A private key is the sequence: version, n, e, d, p, q, ...
        const QString listing = openssl({"asn1parse", "-in", keyFile});
        for (const auto& match : QRegularExpression(R"(INTEGER\s+:([0-9A-F]+))").globalMatch(listing))
            numbers.append(toBase64Url(QByteArray::fromHex(match.captured(1).toLatin1())));
        // The three numbers after q are the CRT values. A failed assertion here keeps the test
        // body from running, so the indexes below, such as 1 for n and 3 for d, are valid there.
        ASSERT_EQ(numbers.size(), 9);
    }

    // AQAB is the bytes 01 00 01, the exponent 65537 that genrsa uses by default.
    QString publicJwk() const { return QString(R"({"kty":"RSA","n":"%1","e":"AQAB"})").arg(numbers[1]); }
    QString privateJwk() const
    {
        return QString(R"({"kty":"RSA","n":"%1","e":"AQAB","d":"%2","p":"%3","q":"%4"})")
            .arg(numbers[1], numbers[3], numbers[4], numbers[5]);
    }

    // Closing the write channel gives the command its end of input; without that, one that reads
    // to the end would never finish, and the wait has no time limit.
    static QByteArray openssl(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.start("openssl", arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(-1) && process.exitCode() == 0)
            << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    // Names SHA-1 for both OAEP digests, since both sides must use the same ones. The private key
    // file serves both directions, as it includes the public numbers.
    QByteArray rsa(const QString& direction, const QByteArray& input) const
    {
        return openssl({"pkeyutl", direction, "-inkey", keyFile, "-pkeyopt", "rsa_padding_mode:oaep",
                        "-pkeyopt", "rsa_oaep_md:sha1", "-pkeyopt", "rsa_mgf1_md:sha1"},
                       input);
    }

    // Takes the first 32 bytes as a raw key, so openssl derives nothing from a password; its
    // default padding stays on.
    static QByteArray aes(const QString& direction, const QByteArray& keys, const QByteArray& iv,
                          const QByteArray& input)
    {
        return openssl({"enc", direction, "-aes-256-cbc", "-K", keys.left(32).toHex(), "-iv", iv.toHex()},
                       input);
    }

    // Skips the AES half and takes exactly 32 bytes, so anything beyond byte 64 is ignored.
    static QByteArray mac(const QByteArray& keys, const QByteArray& input)
    {
        return openssl(
            {"dgst", "-sha256", "-mac", "HMAC", "-macopt", "hexkey:" + keys.mid(32, 32).toHex(), "-binary"},
            input);
    }

    // Plays the sender with openssl alone and lets our code open the result. The payload names no
    // algorithm, and opening does without it. Other values of keyBytes give a wrapped key that is
    // too short or too long.
    std::optional<SealedBody> openTheirs(const QByteArray& plaintext, int keyBytes = 64) const
    {
        const auto keys = randomBytes(keyBytes);
        const auto iv = randomBytes(16);
        const auto ciphertext = aes("-e", keys, iv, plaintext);
        const QJsonObject envelope{
            {"user_id", "bob"}, {"device_id", "pc"}, {"encrypted_key", toBase64Url(rsa("-encrypt", keys))}};
        const QJsonObject payload{{"ciphertext", toBase64Url(ciphertext)},
                                  {"iv", toBase64Url(iv)},
                                  {"mac", toBase64Url(mac(keys, iv + ciphertext))},
                                  {"envelopes", QJsonArray{envelope}}};
        return openPayload(E2EEPayload::fromJson(payload),
                           {"bob", "pc", RsaKey::fromPrivateJwk(privateJwk())});
    }

    // Must stay above keyFile, whose initializer asks it for a path. It deletes the key when the
    // fixture ends.
    QTemporaryDir folder;
    QString keyFile = folder.filePath("key.pem");
    QStringList numbers;
};

TEST_F(OpensslCommand, DecryptsWhatWeEncrypt)
{
    const Json payload = sealBody(body, {{"bob", "pc", {}, publicJwk()}}).toJson().toObject();
    const auto envelope = payload["envelopes"].items().value(0);
    // Insists on the URL alphabet without padding before decoding, because fromBase64 by itself
    // would skip characters it does not know.
    const auto bytes = [](const Json& text) {
        EXPECT_THAT(text.string().toStdString(), MatchesRegex("[A-Za-z0-9_-]+"));
        return QByteArray::fromBase64(text.string().toLatin1(), QByteArray::Base64UrlEncoding);
    };

    const auto keys = rsa("-decrypt", bytes(envelope["encrypted_key"]));
    ASSERT_EQ(keys.size(), 64);
    EXPECT_EQ(mac(keys, bytes(payload["iv"]) + bytes(payload["ciphertext"])), bytes(payload["mac"]));
    EXPECT_EQ(aes("-d", keys, bytes(payload["iv"]), bytes(payload["ciphertext"])), bodyPlaintext);
    EXPECT_EQ(payload["algo"].string(), "rsa-oaep-2048+aes-256-cbc+hmac-sha256");
    EXPECT_EQ(envelope["algo"].string(), "rsa-jwk-oaep-2048");
}

TEST_F(OpensslCommand, EncryptsWhatWeDecrypt)
{
    EXPECT_EQ(openTheirs(bodyPlaintext), body);
    // Surplus key bytes are ignored, but 63 leave the HMAC half one short.
    EXPECT_EQ(openTheirs(bodyPlaintext, 80), body);
    EXPECT_EQ(openTheirs(bodyPlaintext, 63), std::nullopt);
    EXPECT_EQ(openTheirs("[1]"), std::nullopt);
    // Fields of the wrong type are dropped one by one, which leaves an empty body rather than a
    // failure.
    EXPECT_EQ(openTheirs(R"({"content":[],"reply_to":1,"mentions":"carol"})"), SealedBody{});
}

TEST_F(OpensslCommand, AgreesOnTheNumbersOfAKey)
{
    const auto key = RsaKey::fromPrivateJwk(privateJwk());
    // Compares texts, so the order of the fields and the encoding of the numbers count too.
    EXPECT_EQ(key.publicJwk(), publicJwk());
    EXPECT_EQ(key.privateJwk(), privateJwk());
}

class Sealing : public Test {
protected:
    const DeviceIdentity alice{"alice", "pc", RsaKey::generate()};
};

TEST_F(Sealing, TwoAccountsOnOneComputerBothRead)
{
    const DeviceIdentity bob{"bob", "pc", RsaKey::generate()};
    const auto payload = sealBody(body, {deviceOf(alice), deviceOf(bob)});

    EXPECT_EQ(openPayload(payload, alice), body);
    EXPECT_EQ(openPayload(payload, bob), body);
    // Both envelopes are for a device called "pc" and neither has this user id, so the key decides
    // which one opens. The device id must still match: under "laptop" the same key finds nothing.
    EXPECT_EQ(openPayload(payload, {"another form of her id", "pc", alice.key}), body);
    EXPECT_EQ(openPayload(payload, {"alice", "laptop", alice.key}), std::nullopt);
}

TEST_F(Sealing, SkipsRepeatedAndUnusableDevices)
{
    const auto jwk = alice.key.publicJwk();
    // Two keys are unusable: one is not JSON, the other has a modulus of only 17 bits. The empty
    // device id is left out without that log line, and of the repeated device the first entry
    // wins, which is why "custom" remains.
    const auto payload = sealBody(body, {{"bob", "a", {}, "junk"},
                                         {"bob", "b", {}, R"({"n":"AQAB","e":"AQAB"})"},
                                         {"bob", "", {}, jwk},
                                         {"alice", "pc", "custom", jwk},
                                         {"alice", "pc", {}, jwk}});

    ASSERT_EQ(payload.envelopes.size(), 1);
    EXPECT_EQ(payload.envelopes[0].algo, "custom");
    EXPECT_EQ(loggedLines().filter("[E2EE] Skip invalid public key for bob/").size(), 2);
}

TEST_F(Sealing, NeverUsesKeysOrAnIvTwice)
{
    const auto first = sealBody(body, {deviceOf(alice)});
    const auto second = sealBody(body, {deviceOf(alice)});
    // Unwraps the keys first, as OAEP is randomised and the wrapped forms would differ even for
    // equal keys.
    const auto keysOf = [&](const E2EEPayload& payload) {
        return alice.key.decrypt(fromBase64Url(payload.envelopes[0].encryptedKey));
    };
    EXPECT_NE(first.iv, second.iv);
    EXPECT_NE(keysOf(first), keysOf(second));
}

TEST_F(Sealing, RefusesDamagedPayloads)
{
    const auto intact = sealBody(body, {deviceOf(alice)});
    const auto iv = fromBase64Url(intact.iv);
    const auto ciphertext = fromBase64Url(intact.ciphertext);
    const auto mac = fromBase64Url(intact.mac);
    // Works on its own copy and changes one bit, so the length stays right and the MAC alone can
    // tell.
    const auto flipped = [](QByteArray bytes) {
        bytes[0] = char(bytes[0] ^ 1);
        return bytes;
    };
    // The last two cases keep the joined bytes of IV and ciphertext, so the MAC still matches.
    // They have to fail on the length of the IV, which is 32 and 8 bytes instead of 16.
    const struct {
        const char* damage;
        QByteArray iv, ciphertext, mac;
    } cases[] = {
        {"changed IV", flipped(iv), ciphertext, mac},
        {"changed ciphertext", iv, flipped(ciphertext), mac},
        {"truncated ciphertext", iv, ciphertext.chopped(16), mac},
        {"truncated MAC", iv, ciphertext, mac.chopped(1)},
        {"a block moved into the IV", iv + ciphertext.first(16), ciphertext.sliced(16), mac},
        {"the IV's end moved into the ciphertext", iv.first(8), iv.sliced(8) + ciphertext, mac},
    };
    for (const auto& parts : cases) {
        const E2EEPayload payload{.ciphertext = toBase64Url(parts.ciphertext),
                                  .iv = toBase64Url(parts.iv),
                                  .mac = toBase64Url(parts.mac),
                                  .envelopes = intact.envelopes};
        EXPECT_THROW(openPayload(payload, alice), SignatureError) << parts.damage;
    }

    auto cutKey = intact;
    // Four characters carry three bytes: the 342 of a 256-byte block become 338, a length that
    // base64url allows, so it is the unwrapping that has to fail.
    cutKey.envelopes[0].encryptedKey.chop(4);
    EXPECT_THROW(openPayload(cutKey, alice), CryptoError);
}

TEST(Base64Url, PadsWhatItReadsAndRefusesTheRest)
{
    EXPECT_EQ(fromBase64Url("-_-_AQ"), QByteArray::fromHex("fbffbf01"));
    EXPECT_EQ(fromBase64Url("AQ=="), QByteArray::fromHex("01"));
    // Five characters leave six bits over, too few for a byte; the others hold characters outside
    // the alphabet.
    for (const auto* text : {"AQABA", "AQ B", "AQ*B", "AQ你B"})
        EXPECT_THROW(fromBase64Url(text), CryptoError) << text;
}

} // namespace
} // namespace jorvex
