#pragma once

#include "services/Host.h"

#include <jni.h>

namespace tamro {

// The host as two Java classes with static methods: the partner activity takes the commands, and the application's own
// activity has the services. A method that is missing, or that throws, counts as absent and leaves nothing pending.
// It may be called on any thread.
class JniHost final : public Host {
public:
    // Must be made inside a call from Java: only there can the application's classes be found.
    JniHost(JNIEnv& env, std::string serverAddress);
    ~JniHost() override;

    std::string serverAddress() const override { return _serverAddress; }
    void sendCommand(const std::string& command) override;
    std::optional<Value> call(const std::string& method, Returns returns, const Value::List& arguments) override;

private:
    std::optional<Value> callStatic(jclass owner, const std::string& method, Returns returns,
                                    const Value::List& arguments);

    JavaVM* _machine = nullptr;
    jclass _partner; // global references, or null
    jclass _activity;
    std::string _serverAddress;
};

} // namespace tamro
