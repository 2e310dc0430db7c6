#pragma once

#include "proj.desktop/TimeService.h"
#include "services/Host.h"

#include <chrono>
#include <future>
#include <list>

namespace tamro {

// A host with no advertisements and no services: every reward is granted after a short pause.
class DesktopHost final : public Host {
public:
    // An empty `server` starts the built-in time service.
    explicit DesktopHost(std::string server, std::chrono::milliseconds pause = std::chrono::seconds(1));
    ~DesktopHost() override;

    std::string serverAddress() const override { return _timeService ? _timeService->address() : _server; }
    void sendCommand(const std::string& command) override;
    std::optional<Value> call(const std::string&, Returns, const Value::List&) override { return std::nullopt; }

private:
    void answerLater(int code);

    std::string _server;
    std::optional<TimeService> _timeService;
    std::chrono::milliseconds _pause;
    std::promise<void> _end;
    std::shared_future<void> _ended = _end.get_future();
    std::list<std::future<void>> _answers;
};

} // namespace tamro
