#pragma once

#include "engine/net/CurlHttpClient.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A real HTTP server on a free loopback port. A path without a reply gives 404.
class LoopbackServer {
public:
    static constexpr std::chrono::milliseconds kNever = std::chrono::hours(1);

    struct Reply {
        std::string body;
        int status = 200;
        std::chrono::milliseconds delay{}; // cut short when the server ends
        std::string location;
    };

    struct Request {
        std::string target; // path and query
        std::string contentType;
    };

    LoopbackServer();
    ~LoopbackServer();

    // Scheme, host and port.
    std::string address() const;
    // An address at which nothing listens.
    static std::string deadAddress() { return "http://127.0.0.1:1"; }

    void reply(const std::string& path, Reply reply);
    std::vector<Request> requests() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

// Drains the main queue until every request has been answered, also those that the answers start.
void waitUntilIdle(const engine::CurlHttpClient& client);

} // namespace test
