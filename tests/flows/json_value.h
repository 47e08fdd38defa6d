// A parsed JSON value, enough for the driver's trace lines: objects, arrays, strings, numbers, true, false, null.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flows {

struct Json {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool flag = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    // An object's members as two lists, name i for value i: a pair cannot hold the still incomplete Json.
    std::vector<std::string> memberNames;
    std::vector<Json> memberValues;

    // A missing member or item reads as null, so that a lookup chain never throws.
    const Json& operator[](std::string_view name) const;
    const Json& operator[](std::size_t index) const;
    int integer() const { return int(number); }
};

// False when `line` is not one JSON value.
bool parseJson(std::string_view line, Json& value);

}  // namespace flows
