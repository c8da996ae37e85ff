#pragma once

#include <string>

// A certificate authority made up for one test run: its certificate, and a server certificate
// for "localhost" and 127.0.0.1 that it signed, written as PEM files into a folder. Nothing of
// it is kept in the source tree.
struct TestAuthority
{
    std::string caCertificateFile;
    std::string serverCertificateFile;
    std::string serverKeyFile;
    // A second server certificate that signs itself (no authority vouches for it).
    std::string selfSignedCertificateFile;
    std::string selfSignedKeyFile;

    // Creates the files in `folder`; throws std::runtime_error on failure.
    static TestAuthority Create(const std::string& folder);
};
