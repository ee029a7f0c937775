/*
 * Provides the key and certificate with which a loopback server speaks TLS. loopbackIdentity()
 * first tries to load both from their files; if that fails, generate() writes a new pair and the
 * load is repeated. OpenSSL builds the pair and Qt reads it back, with PEM files as the only link
 * between them.
 */
#include "tools/devserver/http/Certificate.h"

#include "tools/devserver/Files.h"

#include <QSslKey>
#include <QUuid>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace jorvex::devserver {
namespace {

constexpr long secondsPerDay = 24 * 60 * 60;
constexpr long validDays = 825;

// A unique_ptr that frees an OpenSSL object with the function given as template argument, also
// when check() throws halfway.
template <class T, auto release>
using Owned = std::unique_ptr<T, decltype([](T* pointer) { release(pointer); })>;

// Many OpenSSL calls report failure as 0 or null, which converts to false here. Calls joined with
// && stop at the first failure.
void check(bool succeeded)
{
    if (!succeeded)
        throw std::runtime_error("cannot generate a certificate");
}

QByteArray toPem(const std::function<int(BIO*)>& write)
{
    const Owned<BIO, BIO_free> buffer(BIO_new(BIO_s_mem()));
    check(buffer && write(buffer.get()));
    char* bytes = nullptr;
    // This yields a pointer into the buffer and not a copy. The returned QByteArray copies the
    // bytes before the buffer is freed.
    const auto size = BIO_get_mem_data(buffer.get(), &bytes);
    return {bytes, size};
}

void generate(const QString& certificateFile, const QString& keyFile)
{
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> owned(X509_new());
    X509* certificate = owned.get();
    check(key && certificate);

    // The name is unique because a client that trusts several of these looks them up by name.
    const auto name = "Jorvex development " + QUuid::createUuid().toByteArray(QUuid::Id128);
    // The subject belongs to the certificate and must not be freed here. Using it as the issuer as
    // well is what makes the certificate self-signed.
    auto* subject = X509_get_subject_name(certificate);
    check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(name.constData()), -1, -1, 0));
    check(X509_set_version(certificate, X509_VERSION_3) && X509_set_issuer_name(certificate, subject) &&
          ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) && X509_set_pubkey(certificate, key.get()));
    // Validity starts a day in the past, so a client whose clock is some hours slow does not find
    // the certificate not yet valid.
    check(X509_gmtime_adj(X509_getm_notBefore(certificate), -secondsPerDay) &&
          X509_gmtime_adj(X509_getm_notAfter(certificate), validDays * secondsPerDay));

    // Clients compare the host they connect to with the alternative names, so another host name or
    // address needs an entry here.
    const std::pair<int, const char*> extensions[] = {
        {NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
        {NID_basic_constraints, "critical,CA:FALSE"},
        {NID_ext_key_usage, "serverAuth"},
    };
    for (const auto& [id, value] : extensions) {
        const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(
            X509V3_EXT_conf_nid(nullptr, nullptr, id, value));
        // X509_add_ext() stores a copy, so the extension is still freed at the end of each round.
        check(extension && X509_add_ext(certificate, extension.get(), -1));
    }
    // Signing comes last because the signature covers all the fields set above; a later change
    // would invalidate it.
    check(X509_sign(certificate, key.get(), EVP_sha256()));

    // Null cipher and passphrase arguments write the key unencrypted, as loopbackIdentity() needs,
    // since it reads the key without a passphrase.
    writeFile(keyFile, toPem([&](BIO* out) {
                  return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
              }));
    writeFile(certificateFile, toPem([&](BIO* out) { return PEM_write_bio_X509(out, certificate); }));
}

} // namespace

QSslConfiguration loopbackIdentity(const QString& certificateFile, const QString& keyFile)
{
    QSslConfiguration identity;
    // The key must be an elliptic curve key, as generate() makes. A file with another kind loads
    // as null, and both files are then replaced.
    const auto load = [&] {
        identity.setLocalCertificate(QSslCertificate(readFile(certificateFile)));
        identity.setPrivateKey(QSslKey(readFile(keyFile), QSsl::Ec));
        return !identity.privateKey().isNull() && !identity.localCertificate().isNull() &&
               identity.localCertificate().expiryDate() > QDateTime::currentDateTime();
    };
    if (!load()) {
        generate(certificateFile, keyFile);
        // If even the new files cannot be loaded, this throws instead of returning an unusable
        // identity.
        check(load());
    }
    identity.setPeerVerifyMode(QSslSocket::VerifyNone); // Clients have no certificates.
    return identity;
}

} // namespace jorvex::devserver
