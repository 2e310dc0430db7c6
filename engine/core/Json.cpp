/*
 * Lets picojson parse the text, then copies its tree recursively into a Value, with a JSON null
 * becoming a null value. Failures come back as a message, not as an exception from the number
 * parsing.
 */
#include "engine/core/Json.h"

#include <picojson.h>

namespace engine {
namespace {

// The parser limits the depth of what it returns.
Value toValue(const picojson::value& json)
{
    if (json.is<picojson::array>()) {
        Value::List list;
        for (const picojson::value& element : json.get<picojson::array>())
            list.push_back(toValue(element));
        return list;
    }
    if (json.is<picojson::object>()) {
        Value::Dictionary dictionary;
        for (const auto& [key, member] : json.get<picojson::object>())
            dictionary.emplace(key, toValue(member));
        return dictionary;
    }
    if (json.is<std::string>())
        return json.get<std::string>();
    if (json.is<double>())
        return json.get<double>();
    return json.is<bool>() ? Value(json.get<bool>()) : Value();
}

} // namespace

Json parseJson(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    picojson::value json;
    std::string error;
    try {
        // picojson throws for a number that overflows a double, such as 1e999, instead of filling
        // in `error`.
        picojson::parse(json, text.begin(), text.end(), &error);
    } catch (const std::overflow_error&) {
        error = "a number is too large";
    }
    // A failed parse can leave a partial tree in `json`, so it is converted only when there is no
    // error.
    return {error.empty() ? toValue(json) : Value(), error};
}

} // namespace engine
