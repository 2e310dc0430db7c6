/*
 * Asks the time service for its time and turns the reply into one of three results, which check
 * passes to the caller's callback.
 */
#include "services/DeviceTimeChecker.h"

#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "services/WebServer.h"

#include <cmath>

namespace tamro {
namespace {

constexpr double kToleranceSeconds = 300;

DeviceTimeCheckerResult judge(const HttpResponse& response)
{
    // A failed request or an answer that is no dictionary says nothing about the clock, so it
    // gives Unknown and not NG.
    if (!response.succeeded) {
        LOG_DEBUG("the time service failed with status {}", response.status);
        return DeviceTimeCheckerResult::Unknown;
    }
    const Value answer = parseJson(response.body).root;
    if (!answer.is<Value::Dictionary>())
        return DeviceTimeCheckerResult::Unknown;

    const double serverTime = answer["st"].is<double>() ? answer["st"].asDouble() : 0;
    const auto deviceTime = static_cast<double>(Clock::get().epochSeconds());
    const double difference = std::abs(serverTime - deviceTime);
    LOG_DEBUG("devicetimechecker {} {} {}", serverTime, deviceTime, difference);
    // The sign is already gone, so slow and fast clocks are treated alike: 299 seconds off is OK,
    // 300 is NG.
    return difference < kToleranceSeconds ? DeviceTimeCheckerResult::OK : DeviceTimeCheckerResult::NG;
}

} // namespace

void DeviceTimeChecker::check(std::function<void(DeviceTimeCheckerResult)> callback)
{
    // Set before the request goes out. They belong to the shared client, not to this one request.
    HttpClient::get().timeouts = {.connect = webServer::kTimeout, .read = webServer::kTimeout};
    webServer::ask(webServer::kTimePath, Clock::get().epochSeconds(),
                   [callback = std::move(callback)](const HttpResponse& response) { callback(judge(response)); });
}

} // namespace tamro
