// The time service's answer. Its first byte says whether the request succeeded; the rest is the body. The check
// answers once, and passes only a well-formed answer whose time is near the device's.
#include "engine/core/Json.h"
#include "services/DeviceTimeChecker.h"
#include "tests/fuzz/Fuzz.h"

#include <cmath>

namespace {
using namespace tamro;
using namespace fuzz;
using Result = DeviceTimeCheckerResult;

engine::HttpResponse answer;

struct World {
    World() { quietLog(); }

    FixedClock clock;
    FakeHost host;
    FakeHttp http{[](const engine::HttpRequest&) { return answer; }};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World world;
    if (size == 0)
        return 0;
    answer.succeeded = (data[0] & 1) != 0;
    answer.status = answer.succeeded ? 200 : data[0];
    answer.body = textOf(data + 1, size - 1);

    std::vector<Result> results;
    DeviceTimeChecker::getInstance()->check([&results](Result result) { results.push_back(result); });
    require(results.size() == 1, "the check answered {} times", results.size());

    const engine::Value root = engine::parseJson(answer.body).root;
    const bool readable = answer.succeeded && root.is<engine::Value::Dictionary>();
    require((results[0] == Result::Unknown) == !readable, "an unreadable answer was judged, or a readable one not");
    if (results[0] == Result::OK) {
        const engine::Value& serverTime = root["st"];
        require(serverTime.is<double>() && std::abs(serverTime.asDouble() - static_cast<double>(kNow)) < 300,
                "the clock passed on a time of {}", serverTime.asString());
    }
    return 0;
}
