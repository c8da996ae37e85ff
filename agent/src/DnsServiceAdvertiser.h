#pragma once
// Advertises the agent's HTTP API over DNS-SD on the loopback interface, where the server
// listens. Without an mDNS daemon the registration fails, is logged, and the agent goes on.
#include <cstdint>
#include <memory>
#include <string>

namespace Corvane
{

class DnsServiceAdvertiser
{
public:
    DnsServiceAdvertiser();
    ~DnsServiceAdvertiser();
    DnsServiceAdvertiser(const DnsServiceAdvertiser&) = delete;
    DnsServiceAdvertiser& operator=(const DnsServiceAdvertiser&) = delete;

    // Registers "_<name>._tcp" on the port; a previous registration is withdrawn first. False
    // (and logged) when the daemon cannot be reached.
    bool Advertise(const std::string& name, std::uint16_t port);
    void StopAdvertising();
    bool IsAdvertising() const;

    static std::string ServiceType(const std::string& name) { return "_" + name + "._tcp"; }

private:
    struct Registration;
    std::unique_ptr<Registration> registration;
};

} // namespace Corvane
