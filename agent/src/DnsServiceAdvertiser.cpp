#include "agent/src/DnsServiceAdvertiser.h"

#include "logging/Log.h"

#include <arpa/inet.h>
#include <dns_sd.h>
#include <net/if.h>

#include <cstdlib>

namespace Corvane
{

struct DnsServiceAdvertiser::Registration
{
    DNSServiceRef ref = nullptr;
    ~Registration()
    {
        if (ref != nullptr)
            DNSServiceRefDeallocate(ref);
    }
};

DnsServiceAdvertiser::DnsServiceAdvertiser()
{
    // The compatibility layer otherwise prints a warning on every registration.
    setenv("AVAHI_COMPAT_NOWARN", "1", 0);
}

DnsServiceAdvertiser::~DnsServiceAdvertiser()
{
    StopAdvertising();
}

bool DnsServiceAdvertiser::Advertise(const std::string& name, std::uint16_t port)
{
    StopAdvertising();
    const std::string type = ServiceType(name);
    auto next = std::make_unique<Registration>();
    const uint32_t loopback = if_nametoindex("lo");
    const DNSServiceErrorType error =
        DNSServiceRegister(&next->ref, 0, loopback, name.c_str(), type.c_str(), nullptr, nullptr, htons(port),
                           0, nullptr, nullptr, nullptr);
    if (error != kDNSServiceErr_NoError)
    {
        next->ref = nullptr;
        WriteLog("agent", ELogLevel::Warning, "DNS-SD advertisement of ", type, " on port ", port,
                 " failed (error ", error, "); is an mDNS daemon running?");
        return false;
    }
    WriteLog("agent", ELogLevel::Info, "Advertising ", type, " on port ", port);
    registration = std::move(next);
    return true;
}

void DnsServiceAdvertiser::StopAdvertising()
{
    registration.reset();
}

bool DnsServiceAdvertiser::IsAdvertising() const
{
    return registration != nullptr;
}

} // namespace Corvane
