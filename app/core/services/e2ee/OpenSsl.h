#pragma once

#include "core/services/e2ee/Primitives.h"

#include <openssl/err.h>

#include <memory>

/// What it takes to call OpenSSL from C++. Only this module's sources include it.
namespace jorvex::openssl {

/// Throws unless the call succeeded.
inline void check(bool succeeded, const char* failure)
{
    if (succeeded)
        return;
    // Qt's TLS back end reads the same per-thread queue and would take a leftover for its own error.
    ERR_clear_error();
    throw CryptoError(failure);
}

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

template <class T>
Owned<T> own(T* object, void (*release)(T*), const char* failure = "Out of memory")
{
    check(object != nullptr, failure);
    return {object, release};
}

inline const unsigned char* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

inline unsigned char* bufferOf(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

} // namespace jorvex::openssl
