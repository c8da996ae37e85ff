// A stand-in for the control center in the agent's tests: records how it was started and what it
// was asked over its IPC server, and quits on SIGTERM (or ignores it when told to).
//   STUB_RECORD       file that gets one line per event
//   STUB_SERVER       name of its IPC server (default "SlccServer")
//   STUB_IGNORE_TERM  "1": SIGTERM is recorded but does not end it
//   STUB_SWITCH_FAILS "1": the switch-device request is answered with a failure
#include "ipc/IPCServer.h"
#include "ipc/SwitchDeviceCommand.h"
#include "ipc/VTCMessage.h"
#include "ipc/VTCNames.h"
#include "ipc/VTCReply.h"

#include <boost/property_tree/ptree.hpp>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include <unistd.h>

using namespace Corvane;

namespace
{
std::mutex recordLock;

void Record(const std::string& line)
{
    const char* path = std::getenv("STUB_RECORD");
    if (path == nullptr)
        return;
    std::lock_guard<std::mutex> lock(recordLock);
    std::ofstream(path, std::ios::app) << line << "\n" << std::flush;
}

bool Flag(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && std::string(value) == "1";
}
} // namespace

int main(int argc, char** argv)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    Record("start " + std::to_string(argc - 1));
    for (int i = 1; i < argc; ++i)
        Record(std::string("arg:") + argv[i]);

    const char* name = std::getenv("STUB_SERVER");
    IPC::IPCServer server(name != nullptr ? name : IPC::VTCNames::kControlCenterServer,
                          IPC::IPCServer::TransportXpc);
    const bool failSwitch = Flag("STUB_SWITCH_FAILS");
    const bool started = server.Start(
        [failSwitch](std::shared_ptr<IPC::IMessageServer::Session> session, const std::string& text,
                     bool wantsReply)
        {
            boost::property_tree::ptree tree;
            if (!IPC::VTCMessage::Parse(text, tree))
                return;
            const IPC::VTCMessage envelope(tree);
            if (envelope.GetType() == IPC::VTCNames::kSwitchDevice)
            {
                Record("switch " + IPC::SwitchDeviceCommand(tree).GetDevice().serial);
                if (wantsReply)
                    session->Send(IPC::VTCReply(envelope.GetType(), failSwitch, IPC::VTCNames::kSwitchFailed,
                                                IPC::VTCMessage::CurrentTimestamp())
                                      .Serialize());
            }
            else if (envelope.GetType() == IPC::VTCNames::kActivateWindow)
                Record("activate");
        });
    Record(started ? "listening" : "no server");

    for (;;)
    {
        int signal = 0;
        sigwait(&signals, &signal);
        Record("term");
        if (!Flag("STUB_IGNORE_TERM"))
            break;
    }
    server.Stop();
    return 0;
}
