#pragma once

#include "Prelude.h"
#include "engine/core/Service.h"
#include "engine/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace tamro {

// What the game asks of its host's partner activity.
namespace command {
inline constexpr const char* kStart = "start";
inline constexpr const char* kFreeMovie = "freemovie";
inline constexpr const char* kHuangMovie = "huangmovie";
inline constexpr const char* kSheepMovie = "sheepmovie";
inline constexpr const char* kBonusMovie = "bonusmovie";
inline constexpr const char* kTapTap = "taptap";
inline constexpr const char* kQuit = "quit";
} // namespace command

// What the host answers.
namespace hostCode {
inline constexpr int kFreeDrawVideoWatched = 1;
inline constexpr int kVisitorVideoWatched = 2;
inline constexpr int kVisitorInterstitialWatched = 3;
inline constexpr int kFeverVideoWatched = 4;
inline constexpr int kSaveAndEnd = 50;
inline constexpr int kClearFlag = 51;
inline constexpr int kShowCameraButton = 97;
inline constexpr int kShowHappyButton = 98;
inline constexpr int kHostTakesBackKey = 99;
inline constexpr int kSetFlag = 100;
} // namespace hostCode

// The application that the game runs in.
class Host : public Service<Host> {
public:
    enum class Returns { Nothing, Boolean, Text };

    virtual ~Host() = default;

    // Scheme and host of our web server, with no slash at the end.
    virtual std::string serverAddress() const = 0;

    // Any answer comes later, through `receiveHostCode`.
    virtual void sendCommand(const std::string& command) = 0;

    // Calls one of the host's services, whose arguments are texts and integers. Gives nothing if the host lacks it.
    virtual std::optional<Value> call(const std::string& method, Returns returns, const Value::List& arguments) = 0;
};

// Takes a result code on any thread. It is dropped unless the game is listening.
void receiveHostCode(int code);

} // namespace tamro
