// JSON text for the trace.
#include "json.h"

#include <cmath>
#include <cstdio>

namespace trace {

// Builds JSON as plain text: the put functions append "name":value strings to a Fields list, and
// object or array joins such a list with commas and brackets. Nothing is validated, so text must
// pass through jsonString or putText before it is joined.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Unsigned, because with a signed char the bytes from 0x80 up would be negative and fall
        // into the control character branch.
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else if (byte >= 0x80) {
            // A Latin-1 byte is its own code point and needs two UTF-8 bytes: 0xE9 becomes 0xC3
            // 0xA9.
            out += char(0xC0 | (byte >> 6));
            out += char(0x80 | (byte & 0x3F));
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string number(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    // Nine significant digits are enough to get the same float back; 0.1f is written as
    // 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

void put(Fields& fields, std::string_view name, const std::string& json) { fields.push_back(jsonString(name) + ":" + json); }

void put(Fields& fields, std::string_view name, std::int64_t value) { put(fields, name, std::to_string(value)); }

void putFloat(Fields& fields, std::string_view name, double value) { put(fields, name, number(value)); }

void putText(Fields& fields, std::string_view name, std::string_view text) { put(fields, name, jsonString(text)); }

void putFlag(Fields& fields, std::string_view name, bool value) { put(fields, name, std::string(value ? "true" : "false")); }

namespace {

std::string joined(const std::vector<std::string>& items, char open, char close) {
    std::string out(1, open);
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + close;
}

}  // namespace

std::string object(const Fields& fields) { return joined(fields, '{', '}'); }

std::string array(const std::vector<std::string>& items) { return joined(items, '[', ']'); }

}  // namespace trace
