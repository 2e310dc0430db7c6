#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// What an event carries and a property list holds. Every reading is safe: a value of another kind converts where that
// makes sense (a number to its decimal text and back), and otherwise reads as zero or empty.
class Value {
public:
    using List = std::vector<Value>;
    using Dictionary = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(bool flag) : _data(flag) {}
    Value(int number) : _data(std::int64_t{number}) {}
    Value(std::int64_t number) : _data(number) {}
    Value(double number) : _data(number) {}
    Value(const char* text) : _data(std::string(text)) {}
    Value(std::string text) : _data(std::move(text)) {}
    Value(List list) : _data(std::move(list)) {}
    Value(Dictionary dictionary) : _data(std::move(dictionary)) {}

    template <class T>
    bool is() const
    {
        return std::holds_alternative<T>(_data);
    }
    bool isNull() const { return is<std::monostate>(); }

    bool asBool() const;
    int asInt() const; // clamped to the range of int
    std::int64_t asInt64() const;
    double asDouble() const;
    float asFloat() const;
    std::string asString() const;
    const List& asList() const;
    const Dictionary& asDictionary() const;

    // The dictionary's entry, or a null value.
    const Value& operator[](std::string_view key) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Dictionary> _data;
};

} // namespace engine
