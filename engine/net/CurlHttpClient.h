#pragma once

#include "engine/net/HttpClient.h"

#include <cstddef>
#include <memory>

namespace engine {

// Speaks http and https only, checks certificates, and carries all requests at once on one thread of its own.
// `MainQueue` must outlive it. Ending it abandons the requests under way.
class CurlHttpClient final : public HttpClient {
public:
    static constexpr std::size_t kLargestBody = std::size_t{8} << 20;

    CurlHttpClient();
    ~CurlHttpClient() override;

    void fetch(HttpRequest request, Callback callback) override;

    // Whether every request has had its callback.
    bool isIdle() const;

private:
    class Worker;
    struct Callbacks;

    std::shared_ptr<Callbacks> _callbacks;
    std::unique_ptr<Worker> _worker; // started by the first request
};

} // namespace engine
