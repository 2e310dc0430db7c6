/*
 * Checks the event bus: who hears an event, and what happens when listeners are added or removed
 * while it is delivered.
 */
#include "engine/core/Events.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Events, AHandleEndsOnlyItsOwnRegistration)
{
    const EventBus bus;
    int sum = 0;
    Listener first = listen("add", [&](const Value& amount) { sum += amount.asInt(); });
    const Listener second = listen("add", [&] { sum += 100; });

    send("add", 5);
    first.reset();
    send("add", 5);
    send("other", 5);
    // 5 + 100 from the first send, then 100 from the second.
    EXPECT_EQ(sum, 205);
}

TEST(Events, ListenersMayComeAndGoDuringDelivery)
{
    const EventBus bus;
    std::string heard;
    Listener leaving;
    Listener victim;
    Listener newcomer;
    leaving = listen("go", [&] {
        // The handler ends its own registration and goes on using its captures, so the bus must
        // keep it alive until it returns.
        leaving.reset();
        victim.reset();
        newcomer = listen("go", [&] { heard += "n"; });
        heard += "l";
    });
    victim = listen("go", [&] { heard += "v"; });

    send("go");
    send("go");
    // The victim is removed before its turn, and the newcomer first hears the second send.
    EXPECT_EQ(heard, "ln");
}

} // namespace
} // namespace engine
