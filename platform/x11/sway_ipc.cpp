// sway's own socket: the area of its focused workspace, which leaves out its bars, where X programs learn nothing of them.
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

// A message starts with these six bytes, then two 32-bit numbers in the machine's own byte order:
// the payload's length and the message type. The payload follows.
constexpr std::string_view magic = "i3-ipc";
constexpr std::uint32_t getWorkspaces = 1;
// The length comes from the other end of the socket and sizes a buffer, so a reply announcing more
// than 1048576 bytes is dropped before anything is allocated for it.
constexpr std::uint32_t longestReply = 1 << 20;

bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A stream socket may take only part of the data, hence the loop. Without MSG_NOSIGNAL, a
        // peer that has closed would raise SIGPIPE and by default end the game.
        ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

bool receiveAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        ssize_t got = recv(fd, data, size, 0);
        // 0 means the peer closed, -1 an error or the time limit: either way fewer than the wanted
        // bytes came, and the caller must not use the buffer.
        if (got <= 0) return false;
        data += got;
        size -= std::size_t(got);
    }
    return true;
}

// The reply to one request, or nothing when sway does not answer within half a second.
std::string askSway(const std::string& path, std::uint32_t type) {
    sockaddr_un address{};
    // The path must be shorter than sun_path, so that the zeroed address still ends in a NUL after
    // the copy.
    if (path.empty() || path.size() >= sizeof address.sun_path) return {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    timeval limit{0, 500000};
    // The limits hold for each blocking call; one that runs out returns -1, which sendAll and
    // receiveAll report as failure.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::string request(magic);
    const std::uint32_t header[2] = {0, type};
    request.append(reinterpret_cast<const char*>(header), sizeof header);
    std::string reply;
    char head[magic.size() + 8];
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && sendAll(fd, request.data(), request.size()) &&
        receiveAll(fd, head, sizeof head) && std::string_view(head, magic.size()) == magic) {
        std::uint32_t length = 0;
        // The length sits at offset 6, unaligned for a 32-bit read, so it is copied out.
        std::memcpy(&length, head + magic.size(), sizeof length);
        if (length <= longestReply) {
            reply.resize(length);
            // A reply cut short is emptied, so that half a JSON text is never parsed.
            if (!receiveAll(fd, reply.data(), length)) reply.clear();
        }
    }
    close(fd);
    return reply;
}

// The key as it stands in the reply, built in place: g++ 12 at -O3 takes the concatenation of a one-character
// literal for an overlapping copy.
std::string quotedKey(std::string_view key) {
    std::string quoted(key.size() + 2, '"');
    key.copy(quoted.data() + 1, key.size());
    return quoted;
}

std::optional<int> numberAfterKey(std::string_view text, std::string_view key) {
    const std::string quoted = quotedKey(key);
    std::size_t at = text.find(quoted);
    if (at == std::string_view::npos) return std::nullopt;
    at = text.find_first_not_of(" \t\r\n", at + quoted.size());
    if (at == std::string_view::npos || text[at] != ':') return std::nullopt;
    at = text.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos) return std::nullopt;
    // strtol needs a terminated string, which a view is not. From `1920,"y":0` it reads 1920 and
    // stops at the comma.
    const std::string digits(text.substr(at, 12));
    char* end = nullptr;
    long value = std::strtol(digits.c_str(), &end, 10);
    // The range also keeps the later sums x + width and y + height well inside an int.
    if (end == digits.c_str() || value < -1000000 || value > 1000000) return std::nullopt;
    return int(value);
}

// The value of `"key":` up to its closing brace, when it is an object.
std::string_view objectAfterKey(std::string_view text, std::string_view key) {
    const std::string quoted = quotedKey(key);
    std::size_t at = text.find(quoted);
    if (at == std::string_view::npos) return {};
    at = text.find_first_not_of(" \t\r\n", at + quoted.size());
    if (at == std::string_view::npos || text[at] != ':') return {};
    at = text.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos || text[at] != '{') return {};
    // The first closing brace ends the object, so this suits only objects without nested ones or
    // braces in strings, such as a rect of four numbers.
    std::size_t end = text.find('}', at);
    return end == std::string_view::npos ? std::string_view{} : text.substr(at, end - at + 1);
}

bool focusedIsTrue(std::string_view workspace) {
    std::size_t at = workspace.find("\"focused\"");
    if (at == std::string_view::npos) return false;
    // 9 is the length of the key with both its quotes.
    at = workspace.find_first_not_of(" \t\r\n", at + 9);
    if (at == std::string_view::npos || workspace[at] != ':') return false;
    at = workspace.find_first_not_of(" \t\r\n", at + 1);
    return at != std::string_view::npos && workspace.substr(at, 4) == "true";
}

}  // namespace

// The workspaces come as an array of flat objects but for their "rect" and the like: each top-level object is one.
platform::Rect focusedWorkspaceArea(std::string_view workspaces) {
    // Only braces outside strings count, so a workspace named `a}` or `a\"}` does not end its
    // object early.
    int depth = 0;
    bool inString = false, escaped = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < workspaces.size(); ++i) {
        const char ch = workspaces[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        else if (ch == '{' && depth++ == 0) start = i;
        else if (ch == '}' && --depth == 0) {
            std::string_view workspace = workspaces.substr(start, i - start + 1);
            std::string_view rect = objectAfterKey(workspace, "rect");
            auto x = numberAfterKey(rect, "x"), y = numberAfterKey(rect, "y");
            auto width = numberAfterKey(rect, "width"), height = numberAfterKey(rect, "height");
            // A rect of x 0, y 30, width 1920 and height 1050 becomes the edges {0, 30, 1920,
            // 1080}. A workspace that is unfocused or lacks a number is passed over and the scan
            // goes on.
            if (focusedIsTrue(workspace) && x && y && width && height && *width > 0 && *height > 0)
                return {*x, *y, *x + *width, *y + *height};
        }
    }
    return {};
}

platform::Rect swayWorkArea() {
    const char* socketPath = std::getenv("SWAYSOCK");
    if (!socketPath || !*socketPath) return {};
    // Any failure in askSway arrives as an empty text, which yields the same empty area as a reply
    // without a focused workspace.
    return focusedWorkspaceArea(askSway(socketPath, getWorkspaces));
}

}  // namespace x11
