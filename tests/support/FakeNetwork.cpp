/*
 * Answers requests from the `respond` function and hands the callbacks to the main queue, at once
 * or when `release` ends a hold.
 */
#include "tests/support/FakeNetwork.h"

#include "engine/core/Clock.h"
#include "engine/core/MainQueue.h"

#include <fmt/core.h>

namespace test {
using namespace engine;

FakeHttp::Responder FakeHttp::timeService(int secondsAhead)
{
    return [secondsAhead](const HttpRequest&) {
        return HttpResponse{true, 200, fmt::format(R"({{"st": {}}})", Clock::get().epochSeconds() + secondsAhead)};
    };
}

FakeHttp::Responder FakeHttp::unreachable()
{
    return [](const HttpRequest&) { return HttpResponse{}; };
}

void FakeHttp::fetch(HttpRequest request, Callback callback)
{
    // The answer is worked out now, even during a hold, so a later change of `respond` does not
    // affect it. The request is moved away only afterwards.
    _answers.emplace_back([callback = std::move(callback), response = respond(request)] { callback(response); });
    requests.push_back(std::move(request));
    if (!_holding)
        release();
}

void FakeHttp::release()
{
    _holding = false;
    for (auto& answer : _answers)
        MainQueue::get().post(std::move(answer));
    _answers.clear();
}

} // namespace test
