// A small recursive JSON reader for the trace; the driver writes no other escapes than \" \\ and \u00XX.
#include "tests/flows/json_value.h"

#include <cctype>
#include <charconv>

namespace flows {

namespace {

// Reads one JSON value from a line by recursive descent. The Reader holds the text and the
// position that all the read functions advance; readValue looks at the next character and hands
// over to the reader for that kind, and arrays and objects call back into readValue for their
// contents. Failure is a false passed up to parseJson, after which the value may be partly filled.
struct Reader {
    std::string_view text;
    std::size_t at = 0;

    void skipSpace() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    bool take(char c) {
        skipSpace();
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    bool takeWord(std::string_view word) {
        skipSpace();
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }
};

bool readValue(Reader& r, Json& value);

bool readEscape(Reader& r, std::string& out) {
    if (r.at >= r.text.size()) return false;
    const char c = r.text[r.at++];
    if (c != 'u') {
        out += c;
        return true;
    }
    unsigned code = 0;
    const char* start = r.text.data() + r.at;
    // from_chars stops at the first character that is no hex digit, so it must have got through
    // all four.
    if (r.at + 4 > r.text.size() || std::from_chars(start, start + 4, code, 16).ptr != start + 4) return false;
    r.at += 4;
    // Keeps one byte, enough for codes up to 00FF: 0041 becomes A.
    out += char(code);
    return true;
}

bool readString(Reader& r, std::string& out) {
    if (!r.take('"')) return false;
    while (r.at < r.text.size()) {
        const char c = r.text[r.at++];
        if (c == '"') return true;
        if (c != '\\')
            out += c;
        else if (!readEscape(r, out))
            return false;
    }
    return false;
}

bool readNumber(Reader& r, double& number) {
    r.skipSpace();
    const char* start = r.text.data() + r.at;
    const auto [end, error] = std::from_chars(start, r.text.data() + r.text.size(), number);
    if (error != std::errc()) return false;
    r.at += std::size_t(end - start);
    return true;
}

bool readArray(Reader& r, Json& value) {
    value.kind = Json::Kind::Array;
    if (r.take(']')) return true;
    // A comma has to be followed by another value, so "[1,]" fails in readValue at the bracket.
    do {
        value.items.emplace_back();
        if (!readValue(r, value.items.back())) return false;
    } while (r.take(','));
    return r.take(']');
}

bool readObject(Reader& r, Json& value) {
    value.kind = Json::Kind::Object;
    if (r.take('}')) return true;
    do {
        std::string name;
        Json member;
        if (!readString(r, name) || !r.take(':') || !readValue(r, member)) return false;
        // Both lists grow together and only after the value was read, so an index means the same
        // member in each.
        value.memberNames.push_back(std::move(name));
        value.memberValues.push_back(std::move(member));
    } while (r.take(','));
    return r.take('}');
}

bool readValue(Reader& r, Json& value) {
    r.skipSpace();
    if (r.at >= r.text.size()) return false;
    switch (r.text[r.at]) {
        case '{':
            ++r.at;
            return readObject(r, value);
        case '[':
            ++r.at;
            return readArray(r, value);
        case '"':
            value.kind = Json::Kind::String;
            return readString(r, value.text);
        default:
            break;
    }
    // The kind is not set here: callers pass a fresh Json, which starts as Null.
    if (r.takeWord("null")) return true;
    if (r.takeWord("true") || r.takeWord("false")) {
        value.kind = Json::Kind::Boolean;
        // The position is now just behind the word: the last four characters are "true", or "alse"
        // for false.
        value.flag = r.text.substr(r.at - 4, 4) == "true";
        return true;
    }
    value.kind = Json::Kind::Number;
    return readNumber(r, value.number);
}

const Json nullValue;

}  // namespace

const Json& Json::operator[](std::string_view name) const {
    // The first of two members with the same name wins.
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == name) return memberValues[i];
    return nullValue;
}

const Json& Json::operator[](std::size_t index) const { return index < items.size() ? items[index] : nullValue; }

bool parseJson(std::string_view line, Json& value) {
    Reader r{line};
    value = {};
    if (!readValue(r, value)) return false;
    r.skipSpace();
    // Anything but white space after the value makes the line invalid.
    return r.at == line.size();
}

}  // namespace flows
