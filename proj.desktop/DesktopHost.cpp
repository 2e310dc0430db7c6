/*
 * Answers the game's commands in place of a platform: quit delivers its code at once on the
 * caller's thread, while a movie command starts a thread that delivers its reward code after the
 * pause.
 */
#include "proj.desktop/DesktopHost.h"

#include "engine/core/Log.h"

namespace tamro {
namespace {

constexpr std::pair<std::string_view, int> kRewards[] = {
    {command::kFreeMovie, hostCode::kFreeDrawVideoWatched},
    {command::kHuangMovie, hostCode::kVisitorVideoWatched},
    {command::kSheepMovie, hostCode::kVisitorInterstitialWatched},
    {command::kBonusMovie, hostCode::kFeverVideoWatched},
};

bool isDone(const std::future<void>& answer)
{
    return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

DesktopHost::DesktopHost(std::string server, std::chrono::milliseconds pause)
    : _server(std::move(server)), _pause(pause)
{
    if (_server.empty())
        _timeService.emplace();
}

DesktopHost::~DesktopHost()
{
    // Wakes the answers still pausing, which then deliver nothing. `_answers` is destroyed before
    // the other members, and its futures wait for their threads, so none outlives the host.
    _end.set_value();
}

void DesktopHost::sendCommand(const std::string& command)
{
    LOG_DEBUG("host command {}", command);
    if (command == command::kQuit)
        receiveHostCode(hostCode::kSaveAndEnd);
    for (const auto& [rewarded, code] : kRewards) {
        if (command == rewarded)
            answerLater(code);
    }
}

void DesktopHost::answerLater(int code)
{
    // Dropping an unfinished future would block here until its pause is over.
    _answers.remove_if(isDone);
    _answers.push_back(std::async(std::launch::async, [code, ended = _ended, pause = _pause] {
        if (ended.wait_for(pause) == std::future_status::timeout)
            receiveHostCode(code);
    }));
}

} // namespace tamro
