#pragma once

#include "engine/core/Service.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    std::vector<std::string> headers;
};

struct HttpResponse {
    bool succeeded = false; // the whole body arrived, with a status of 2xx
    int status = 0;         // 0 if there was no answer
    std::string body;
};

// Asynchronous GET. Main thread only.
class HttpClient : public Service<HttpClient> {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    struct Timeouts {
        std::chrono::milliseconds connect = std::chrono::seconds(30);
        std::chrono::milliseconds read = std::chrono::seconds(60); // for the whole answer, once connected
    };

    virtual ~HttpClient() = default;

    // `callback` is called once, later, on the main thread, unless the client ends first.
    virtual void fetch(HttpRequest request, Callback callback) = 0;

    // They hold for every later request.
    Timeouts timeouts;
};

} // namespace engine
