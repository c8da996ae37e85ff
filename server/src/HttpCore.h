#pragma once

// The HTTP library's server with its connections handed to a ConnectionPool: the library keeps
// accepting and parsing, while the pool decides when a connection may take a worker.

#include "server/src/ConnectionPool.h"

#include <httplib.h>

namespace Corvane::Companion
{

class HttpCore final : public httplib::Server
{
public:
    explicit HttpCore(ConnectionLimits limits);
    ~HttpCore() override;

    // Around the accept loop: connections are served between the two.
    bool StartConnections();
    void EndConnections();

protected:
    bool process_and_close_socket(socket_t socket) override;

private:
    ConnectionPool pool_;
};

} // namespace Corvane::Companion
