#pragma once

#include "UpdateManager/tests/TestAuthority.h"
#include "logging/CLog.h"

#include <memory>
#include <string>
#include <vector>

class ResourceTestServer;

namespace UpdateTest
{

// Every log line written since this object was made, whatever its category. One receiver
// stays installed for the whole test program; each object starts from an empty record.
class CapturedLog
{
public:
    CapturedLog();
    std::vector<std::string> Lines();
    bool Contains(const std::string& text);
    int Count(const std::string& text);
    void Clear();
};

// A fresh folder that SONICLOOM_ROOT points at while it lives.
class TempRoot
{
public:
    TempRoot();
    ~TempRoot();
    std::string path;
};

// The process's test authority (made once) whose certificate the update client trusts.
const TestAuthority& Authority();
// A resource server on a loopback port, over TLS with the authority's server certificate.
std::unique_ptr<ResourceTestServer> TrustedServer();

// Bytes that do not repeat in short cycles.
std::string RandomContent(std::size_t size, unsigned seed);
// MD5 as the system's md5sum tool computes it.
std::string Md5SumOf(const std::string& path);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

} // namespace UpdateTest
