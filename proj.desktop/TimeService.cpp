#include "proj.desktop/TimeService.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "services/WebServer.h"

#include <httplib.h>

namespace tamro {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
// How long a client that says nothing may hold up the next one, or the shut-down.
constexpr time_t kPatienceSeconds = 1;

void tellTime(const httplib::Request&, httplib::Response& response)
{
    response.set_content(fmt::format(R"({{"st": {}}})", Clock::get().epochSeconds()), "application/json");
}

} // namespace

TimeService::TimeService() : _server(std::make_unique<httplib::Server>())
{
    _server->Get(webServer::kTimePath, tellTime);
    _server->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(1).release(); };
    _server->set_keep_alive_timeout(kPatienceSeconds).set_read_timeout(kPatienceSeconds).set_payload_max_length(0);
    _server->set_socket_options([](socket_t) {}); // the default would let others share the port

    const int port = _server->bind_to_any_port(kLoopback);
    if (port < 0) {
        LOG_WARNING("cannot start the time service; rewards that check the clock will report a network error");
        return;
    }
    _address = fmt::format("http://{}:{}", kLoopback, port);
    _thread = std::jthread([this] { _server->listen_after_bind(); });
    // A server that has not started yet would miss its `stop`.
    while (!_server->is_running())
        std::this_thread::yield();
}

TimeService::~TimeService()
{
    _server->stop();
}

} // namespace tamro
