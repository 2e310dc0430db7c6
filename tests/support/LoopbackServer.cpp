/*
 * Serves prepared replies from a background thread and records each request that arrives. The test
 * and the server's handlers share the replies and the record under one mutex.
 */
#include "tests/support/LoopbackServer.h"

#include "engine/core/MainQueue.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <thread>

namespace test {

struct LoopbackServer::State {
    httplib::Server server;
    int port = 0;
    std::mutex mutex;
    std::condition_variable endingChanged;
    bool ending = false;
    std::map<std::string, Reply> replies;
    std::vector<Request> requests;
    // Declared last, so it is destroyed and joined first, while the server and the mutex it uses
    // still exist.
    std::jthread thread;

    void answer(const httplib::Request& request, httplib::Response& response)
    {
        std::unique_lock lock(mutex);
        requests.push_back({request.target, request.get_header_value("Content-Type")});
        // This has to be a copy, because the wait below gives up the mutex and the test may then
        // change the map.
        const Reply reply = replies.contains(request.path) ? replies[request.path] : Reply{.status = 404};
        endingChanged.wait_for(lock, reply.delay, [this] { return ending; });
        response.status = reply.status;
        response.set_content(reply.body, "application/octet-stream");
        if (!reply.location.empty())
            response.set_header("Location", reply.location);
    }
};

LoopbackServer::LoopbackServer() : _state(std::make_unique<State>())
{
    State& state = *_state;
    state.server.Get(".*", [&state](const auto& request, auto& response) { state.answer(request, response); });
    state.server.set_socket_options([](socket_t) {}); // the default would share the port with another test
    // Binding comes before the thread starts, so the port is known without waiting for it.
    state.port = state.server.bind_to_any_port("127.0.0.1");
    state.thread = std::jthread([&state] { state.server.listen_after_bind(); });
    EXPECT_TRUE(eventually([&] { return state.server.is_running(); }));
}

LoopbackServer::~LoopbackServer()
{
    {
        // The flag changes under the mutex so that a handler cannot miss it between its check and
        // its sleep. Without this wake-up, joining the server thread could take as long as the
        // longest delay, an hour for `kNever`.
        const std::scoped_lock lock(_state->mutex);
        _state->ending = true;
    }
    _state->endingChanged.notify_all();
    _state->server.stop();
}

std::string LoopbackServer::address() const
{
    return "http://127.0.0.1:" + std::to_string(_state->port);
}

void LoopbackServer::reply(const std::string& path, Reply reply)
{
    const std::scoped_lock lock(_state->mutex);
    _state->replies[path] = std::move(reply);
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const
{
    const std::scoped_lock lock(_state->mutex);
    return _state->requests;
}

void waitUntilIdle(const engine::CurlHttpClient& client)
{
    EXPECT_TRUE(eventually([&] {
        // Callbacks run in here and may start further requests, so the queue is drained before
        // each idle check.
        engine::MainQueue::get().drain();
        return client.isIdle();
    })) << "a request was never answered";
}

} // namespace test
