// JSON text for the trace: escaped strings and objects built field by field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trace {

using Fields = std::vector<std::string>;   // "name":value pairs in order

// Latin-1 bytes as a JSON string in UTF-8.
std::string jsonString(std::string_view text);
std::string number(double value);   // null when not finite

void put(Fields& fields, std::string_view name, const std::string& json);
void put(Fields& fields, std::string_view name, std::int64_t value);
void putFloat(Fields& fields, std::string_view name, double value);
void putText(Fields& fields, std::string_view name, std::string_view text);
void putFlag(Fields& fields, std::string_view name, bool value);

std::string object(const Fields& fields);
std::string array(const std::vector<std::string>& items);

}  // namespace trace
