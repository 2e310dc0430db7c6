#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace tamro {

// Stands in for the web server's time service on a loopback port, so that the game can be played offline. It tells the
// device's own time.
class TimeService {
public:
    TimeService();
    ~TimeService();

    // Scheme, host and port; empty if no port could be had.
    const std::string& address() const { return _address; }

private:
    std::unique_ptr<httplib::Server> _server;
    std::string _address;
    std::jthread _thread;
};

} // namespace tamro
