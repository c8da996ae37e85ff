#pragma once

#include <Poco/Crypto/OpenSSLInitializer.h>

#include <string>

namespace Poco::Corvane
{

// Sets up, once per process, the TLS client context that every HTTPS request of the update
// manager uses: TLS 1.2 or later, the system's certificate authorities, server certificates
// and host names verified, invalid certificates rejected.
class SSLContextInitializer : public Poco::Crypto::OpenSSLInitializer
{
public:
    SSLContextInitializer();
    ~SSLContextInitializer();

    // An additional certificate-authority file to trust (tests run their own authority).
    // Takes effect at the next construction.
    static void SetExtraAuthorityFile(const std::string& path);
};

} // namespace Poco::Corvane
