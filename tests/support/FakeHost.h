#pragma once

#include "services/Host.h"

#include <map>
#include <vector>

namespace test {

// Records what the game asks of its host. A test answers commands itself, with `tamro::receiveHostCode`.
class FakeHost final : public tamro::Host {
public:
    std::string server = "http://server.test";
    std::vector<std::string> commands;
    std::vector<std::string> calls;               // each as "method argument argument"
    std::map<std::string, engine::Value> answers; // by the text of the call; any other service is absent

    std::string serverAddress() const override { return server; }
    void sendCommand(const std::string& command) override { commands.push_back(command); }

    std::optional<engine::Value> call(const std::string& method, Returns, const engine::Value::List& arguments) override
    {
        std::string& text = calls.emplace_back(method);
        for (const engine::Value& argument : arguments)
            text += ' ' + argument.asString();
        return answers.contains(text) ? std::optional(answers[text]) : std::nullopt;
    }
};

} // namespace test
