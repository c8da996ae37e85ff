#include "tools/devsim/ControlSocket.h"

#include "tools/devsim/Bus.h"
#include "tools/devsim/devsim_control.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

namespace Corvane::DevSim
{
namespace
{
bool Number(const std::string& text, long min, long max, long& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v < min || v > max)
        return false;
    out = v;
    return true;
}

// Numeric arguments of a command: all present and in range, else false.
bool Numbers(const std::vector<std::string>& words, size_t first, std::vector<long>& out,
             const std::vector<std::pair<long, long>>& ranges)
{
    if (words.size() != first + ranges.size())
        return false;
    out.resize(ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i)
        if (!Number(words[first + i], ranges[i].first, ranges[i].second, out[i]))
            return false;
    return true;
}

std::string Result(int r)
{
    return r >= 0 ? "ok" : "error refused";
}

void Serve(int fd)
{
    std::string buffer;
    char chunk[512];
    for (;;)
    {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0)
            break;
        buffer.append(chunk, static_cast<size_t>(n));
        if (buffer.size() > 65536 && buffer.find('\n') == std::string::npos)
            break; // a line that long is no command
        size_t end;
        while ((end = buffer.find('\n')) != std::string::npos)
        {
            const std::string reply = ControlSocket::Execute(buffer.substr(0, end)) + "\n";
            buffer.erase(0, end + 1);
            if (::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) < 0)
                return;
        }
    }
}

void Listen(int listener)
{
    for (;;)
    {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0)
        {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            break;
        }
        Serve(fd);
        ::close(fd);
    }
    ::close(listener);
}
} // namespace

int ControlSocket::Bind(const std::string& path, std::string& error)
{
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path)
    {
        error = "socket path empty or too long";
        return -1;
    }
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) == 0)
    {
        if (!S_ISSOCK(st.st_mode))
        {
            error = "a file that is not a socket is in the way: " + path;
            return -1;
        }
        ::unlink(path.c_str());
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
    {
        error = std::strerror(errno);
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    // Only the user who runs the simulated interfaces may control them.
    const mode_t previous = ::umask(0077);
    const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::umask(previous);
    if (bound != 0 || ::listen(fd, 16) != 0)
    {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ControlSocket::Start(const std::string& path, std::string& error)
{
    const int fd = Bind(path, error);
    if (fd < 0)
        return false;
    std::thread(Listen, fd).detach();
    return true;
}

std::string ControlSocket::Execute(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
        w.push_back(word);
    if (w.empty())
        return "error empty command";
    const std::string& c = w[0];
    const auto rest = [&line, &c]
    {
        const size_t at = line.find(c) + c.size();
        return at < line.size() ? line.substr(at) : std::string();
    };
    std::vector<long> n;
    constexpr long kAny16 = 0xFFFF;
    if (c == "configure" || c == "plug")
    {
        const int r = c == "plug" ? devsim_plug(rest().c_str()) : devsim_configure(rest().c_str());
        return r >= 0 ? "ok " + std::to_string(r) : std::string("error ") + devsim_last_error();
    }
    if (c == "list")
        return "ok" + Bus::Instance().Describe();
    if ((c == "unplug" || c == "replug") && Numbers(w, 1, n, {{1, INT_MAX}}))
        return Result(c == "unplug" ? devsim_unplug(static_cast<int>(n[0]))
                                    : devsim_replug(static_cast<int>(n[0])));
    if (c == "fault" && w.size() >= 3)
    {
        static const std::map<std::string, int> kinds = {
            {"stall", DEVSIM_FAULT_STALL},       {"timeout", DEVSIM_FAULT_TIMEOUT},
            {"short", DEVSIM_FAULT_SHORT_REPLY}, {"corrupt", DEVSIM_FAULT_CORRUPT_REPLY},
            {"unplug", DEVSIM_FAULT_UNPLUG},     {"dfu-busy", DEVSIM_FAULT_DFU_STUCK_BUSY}};
        long device = 0;
        const auto kind = kinds.find(w[2]);
        if (!Number(w[1], 0, INT_MAX, device) || kind == kinds.end() || w.size() > 6)
            return "error usage: fault <device> <kind> [request] [count] [length]";
        long values[3] = {-1, -1, 0};
        for (size_t i = 3; i < w.size(); ++i)
            if (!Number(w[i], -1, INT_MAX, values[i - 3]))
                return "error usage: fault <device> <kind> [request] [count] [length]";
        const devsim_fault f{kind->second, static_cast<int>(values[0]), static_cast<int>(values[1]),
                             static_cast<int>(values[2])};
        return Result(devsim_inject_fault(static_cast<int>(device), &f));
    }
    if (c == "clear-faults" && (w.size() == 1 || Numbers(w, 1, n, {{0, INT_MAX}})))
    {
        devsim_clear_faults(w.size() == 1 ? 0 : static_cast<int>(n[0]));
        return "ok";
    }
    if (c == "word" && Numbers(w, 1, n, {{1, INT_MAX}, {0, 7}, {0, kAny16}, {0, kAny16}, {0, kAny16}}))
        return Result(devsim_set_state_word(static_cast<int>(n[0]), static_cast<int>(n[1]),
                                            static_cast<int>(n[2]), static_cast<int>(n[3]),
                                            static_cast<uint16_t>(n[4])));
    // Without a value, word and param read the word back: "ok <value>".
    uint16_t value = 0;
    if (c == "word" && Numbers(w, 1, n, {{1, INT_MAX}, {0, 7}, {0, kAny16}, {0, kAny16}}))
        return devsim_get_state_word(static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]),
                                     static_cast<int>(n[3]), &value) >= 0
                   ? "ok " + std::to_string(value)
                   : "error refused";
    if (c == "param" && Numbers(w, 1, n, {{1, INT_MAX}, {0, kAny16}, {0, kAny16}}))
        return devsim_get_parameter_word(static_cast<int>(n[0]), static_cast<int>(n[1]),
                                         static_cast<int>(n[2]), &value) >= 0
                   ? "ok " + std::to_string(value)
                   : "error refused";
    if (c == "param" && Numbers(w, 1, n, {{1, INT_MAX}, {0, kAny16}, {0, kAny16}, {0, kAny16}}))
        return Result(devsim_set_parameter_word(static_cast<int>(n[0]), static_cast<int>(n[1]),
                                                static_cast<int>(n[2]), static_cast<uint16_t>(n[3])));
    if (c == "level" && Numbers(w, 1, n, {{1, INT_MAX}, {0, kAny16}, {0, kAny16}}))
        return Result(
            devsim_set_level(static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<uint16_t>(n[2])));
    if (c == "rate" && Numbers(w, 1, n, {{1, INT_MAX}, {1, UINT32_MAX}}))
        return Result(devsim_set_sample_rate(static_cast<int>(n[0]), static_cast<uint32_t>(n[1])));
    if (c == "clock" && Numbers(w, 1, n, {{1, INT_MAX}, {0, 2}}))
        return Result(devsim_select_clock(static_cast<int>(n[0]), static_cast<int>(n[1])));
    if (c == "valid" && Numbers(w, 1, n, {{1, INT_MAX}, {0, 2}, {0, 1}}))
        return Result(
            devsim_set_clock_valid(static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2])));
    return "error unknown command or bad arguments: " + c;
}

} // namespace Corvane::DevSim
