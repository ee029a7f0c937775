/*
 * Creates RSA keys, moves them in and out of JSON Web Key text, and encrypts or decrypts data of
 * any length block by block. Reading goes from JSON through base64url to big numbers, from which
 * buildKey assembles an OpenSSL key; writing takes the reverse path. The RsaKey constructor takes
 * ownership of each raw key and refuses null, so the factories leave that check to it.
 */
#include "core/services/e2ee/RsaKey.h"

#include "core/services/e2ee/OpenSsl.h"
#include "core/utils/Json.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>

namespace jorvex {

using namespace openssl;

namespace {

// This must stay a size_t, because EVP_PKEY_Q_keygen reads the RSA size from its variadic
// arguments as that type.
constexpr size_t modulusBits = 2048;
// OAEP spends two digests and two bytes per block: 2 * 20 + 2 = 42, which leaves 256 - 42 = 214
// bytes of data under a 2048-bit key.
constexpr int oaepOverhead = 2 * SHA_DIGEST_LENGTH + 2;
constexpr auto invalidKey = "Invalid RSA key";

using Number = Owned<BIGNUM>;

Number newNumber()
{
    // BN_clear_free wipes the number before releasing it, which matters for the private values
    // held this way.
    return own(BN_new(), BN_clear_free);
}

Json parseJwk(const QString& text)
{
    const auto jwk = Json::tryParse(text.toUtf8());
    check(jwk && jwk->isObject(), invalidKey);
    return *jwk;
}

Number readNumber(const Json& member)
{
    const auto bytes = fromBase64Url(member.text());
    auto number = own(BN_bin2bn(bytesOf(bytes), int(bytes.size()), nullptr), BN_clear_free);
    // An empty text decodes to no bytes and so to zero, which means that this also refuses a blank
    // member.
    check(!BN_is_zero(number.get()), invalidKey);
    return number;
}

QString writeNumber(const EVP_PKEY* key, const char* name)
{
    BIGNUM* found = nullptr;
    // OpenSSL allocates the number because the pointer starts as null, and the caller has to free
    // it. If the key lacks the value, the pointer stays null and the next line throws.
    EVP_PKEY_get_bn_param(key, name, &found);
    const auto number = own(found, BN_clear_free, invalidKey);
    // The minimal length leaves no leading zero bytes: the exponent 65537 becomes 01 00 01,
    // written as AQAB.
    QByteArray bytes(BN_num_bytes(number.get()), Qt::Uninitialized);
    BN_bn2bin(number.get(), bufferOf(bytes));
    return toBase64Url(bytes);
}

// Returns a key that the caller owns. The numbers must stay alive throughout the call, because the
// builder keeps only pointers to them until it is converted to parameters.
EVP_PKEY* buildKey(int selection, std::initializer_list<std::pair<const char*, const BIGNUM*>> numbers)
{
    const auto builder = own(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    for (const auto& [name, number] : numbers)
        check(OSSL_PARAM_BLD_push_BN(builder.get(), name, number) == 1, invalidKey);
    const auto parameters = own(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const auto context = own(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);

    EVP_PKEY* key = nullptr;
    check(EVP_PKEY_fromdata_init(context.get()) == 1 &&
              EVP_PKEY_fromdata(context.get(), &key, selection, parameters.get()) == 1,
          invalidKey);
    return key;
}

/// The exponent of one prime in the Chinese remainder form: d mod (prime - 1).
Number primeExponent(const Number& d, const Number& prime, BN_CTX* scratch)
{
    const auto order = newNumber();
    auto exponent = newNumber();
    check(BN_sub(order.get(), prime.get(), BN_value_one()) &&
              BN_mod(exponent.get(), d.get(), order.get(), scratch),
          invalidKey);
    return exponent;
}

// Handles input longer than one RSA block by cutting it up and joining the results. Encrypting 300
// bytes with a 2048-bit key takes blocks of 214 and 86 and yields 512 bytes; decrypting those in
// steps of 256 restores the 300. Empty input yields empty output.
QByteArray runOaep(EVP_PKEY* key, decltype(EVP_PKEY_encrypt_init)* begin, decltype(EVP_PKEY_encrypt)* step,
                   const QByteArray& input, int blockSize)
{
    const auto context = own(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr), EVP_PKEY_CTX_free);
    // A key of 42 bytes or fewer leaves no room for data, and a step of zero would keep the loop
    // from ending. The init call has to precede the padding settings, which apply to a started
    // operation. The digest chosen here is the one that oaepOverhead is computed from.
    check(blockSize > 0 && begin(context.get()) == 1 &&
              EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) > 0 &&
              EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha1()) > 0 &&
              EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), EVP_sha1()) > 0,
          invalidKey);

    QByteArray output;
    for (qsizetype offset = 0; offset < input.size(); offset += blockSize) {
        const auto block = input.mid(offset, blockSize);
        QByteArray result(EVP_PKEY_get_size(key), Qt::Uninitialized);
        // Holds the buffer size going in and the bytes written coming out, which on decryption are
        // fewer than the buffer holds.
        size_t length = result.size();
        check(step(context.get(), bufferOf(result), &length, bytesOf(block), block.size()) == 1,
              "The RSA operation failed");
        output += result.first(qsizetype(length));
    }
    return output;
}

} // namespace

RsaKey::RsaKey(EVP_PKEY* key) : key_(own(key, EVP_PKEY_free, invalidKey)) {}

RsaKey RsaKey::generate()
{
    return RsaKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", modulusBits));
}

RsaKey RsaKey::fromPublicJwk(const QString& text)
{
    const auto jwk = parseJwk(text);
    const auto n = readNumber(jwk["n"]);
    const auto e = readNumber(jwk["e"]);
    return RsaKey(
        buildKey(EVP_PKEY_PUBLIC_KEY, {{OSSL_PKEY_PARAM_RSA_N, n.get()}, {OSSL_PKEY_PARAM_RSA_E, e.get()}}));
}

RsaKey RsaKey::fromPrivateJwk(const QString& text)
{
    const auto jwk = parseJwk(text);
    const auto n = readNumber(jwk["n"]);
    const auto e = readNumber(jwk["e"]);
    const auto d = readNumber(jwk["d"]);
    const auto p = readNumber(jwk["p"]);
    const auto q = readNumber(jwk["q"]);
    // OpenSSL picks its constant-time routines by this flag, so it has to be set before the
    // divisions and the inversion below use the secrets.
    for (const auto* secret : {&d, &p, &q})
        BN_set_flags(secret->get(), BN_FLG_CONSTTIME);

    // The stored form leaves out the values that make decryption fast.
    const auto scratch = own(BN_CTX_new(), BN_CTX_free);
    // With the toy key p = 11, q = 3, d = 7 these come to dp = 7 mod 10 = 7, dq = 7 mod 2 = 1 and
    // qInverse = 4, since 3 * 4 = 12 leaves 1 modulo 11.
    const auto dp = primeExponent(d, p, scratch.get());
    const auto dq = primeExponent(d, q, scratch.get());
    const auto qInverse =
        own(BN_mod_inverse(nullptr, q.get(), p.get(), scratch.get()), BN_clear_free, invalidKey);

    // The order of the primes matters: the first exponent belongs to p, the second to q, and the
    // coefficient is the inverse of q modulo p.
    return RsaKey(buildKey(EVP_PKEY_KEYPAIR, {{OSSL_PKEY_PARAM_RSA_N, n.get()},
                                              {OSSL_PKEY_PARAM_RSA_E, e.get()},
                                              {OSSL_PKEY_PARAM_RSA_D, d.get()},
                                              {OSSL_PKEY_PARAM_RSA_FACTOR1, p.get()},
                                              {OSSL_PKEY_PARAM_RSA_FACTOR2, q.get()},
                                              {OSSL_PKEY_PARAM_RSA_EXPONENT1, dp.get()},
                                              {OSSL_PKEY_PARAM_RSA_EXPONENT2, dq.get()},
                                              {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, qInverse.get()}}));
}

QString RsaKey::publicJwk() const
{
    return QString(R"({"kty":"RSA","n":"%1","e":"%2"})")
        .arg(writeNumber(key_.get(), OSSL_PKEY_PARAM_RSA_N), writeNumber(key_.get(), OSSL_PKEY_PARAM_RSA_E));
}

QString RsaKey::privateJwk() const
{
    // Dropping the closing brace of the public form lets the private members continue the same
    // object, so both forms share n and e.
    return QString(R"(%1,"d":"%2","p":"%3","q":"%4"})")
        .arg(publicJwk().chopped(1), writeNumber(key_.get(), OSSL_PKEY_PARAM_RSA_D),
             writeNumber(key_.get(), OSSL_PKEY_PARAM_RSA_FACTOR1),
             writeNumber(key_.get(), OSSL_PKEY_PARAM_RSA_FACTOR2));
}

QByteArray RsaKey::encrypt(const QByteArray& data) const
{
    // Each plaintext block must leave room for the padding, whereas decrypt steps by the full key
    // size because every encrypted block has that length.
    return runOaep(key_.get(), EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, data,
                   EVP_PKEY_get_size(key_.get()) - oaepOverhead);
}

QByteArray RsaKey::decrypt(const QByteArray& data) const
{
    return runOaep(key_.get(), EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, data, EVP_PKEY_get_size(key_.get()));
}

} // namespace jorvex
