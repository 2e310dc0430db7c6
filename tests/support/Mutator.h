#pragma once

#include <random>
#include <string>
#include <string_view>

namespace test {

// Damages a well-formed input in a few seeded ways, for the readers of outside input to choke on.
class Mutator {
public:
    explicit Mutator(std::string_view original) : _original(original) {}

    std::string next();

private:
    void damage(std::string& text);
    std::size_t below(std::size_t bound) { return _generator() % bound; }

    std::string _original;
    std::mt19937 _generator;
};

} // namespace test
