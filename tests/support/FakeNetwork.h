#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/UrlOpener.h"

namespace test {

// A network with no sockets, for tests that run on simulated time. Answers arrive when the main queue is next drained.
class FakeHttp final : public engine::HttpClient {
public:
    using Responder = std::function<engine::HttpResponse(const engine::HttpRequest&)>;

    // A time service whose clock is that far ahead of the device's.
    static Responder timeService(int secondsAhead = 0);
    static Responder unreachable();

    Responder respond = timeService();
    std::vector<engine::HttpRequest> requests;

    void fetch(engine::HttpRequest request, Callback callback) override;

    // Keeps answers back until `release`.
    void hold() { _holding = true; }
    void release();

private:
    std::vector<std::function<void()>> _answers;
    bool _holding = false;
};

class FakeUrlOpener final : public engine::UrlOpener {
public:
    std::vector<std::string> opened;

private:
    void launch(const std::string& url) override { opened.push_back(url); }
};

} // namespace test
