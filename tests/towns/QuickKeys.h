#pragma once

#include <string>

namespace test {

// While it exists, this process derives the key of a save in one round in place of 64,000. Opening a save then takes
// about a millisecond, not 30 (300 under the sanitizers). Such a save opens in no other process.
class QuickKeys {
public:
    QuickKeys();
    QuickKeys(const QuickKeys&) = delete;
    QuickKeys& operator=(const QuickKeys&) = delete;
    ~QuickKeys();

private:
    std::string _usualRounds;
};

} // namespace test
