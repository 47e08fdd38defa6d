// The desktop's screenshot portal on the session bus: a still copy of the screen where the X server holds none.
#include <dbus/dbus.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/raster/picture_files.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

// Fetches one still picture of the screen over D-Bus and hands it back as pixels at the size asked
// for. copyScreenThroughPortal runs the steps in order: connect, subscribe to Response signals,
// send the request, wait for the signal that carries a file URI, turn that into a path, decode the
// file and resample it. One deadline spans the call and the wait, but not the decoding. A step
// that fails returns an empty string or false, which ends the chain, while Bus and Message free
// what they hold on whichever return is taken.
constexpr const char* portalName = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* requestInterface = "org.freedesktop.portal.Request";
// Long enough for a portal started on demand by the bus, short enough that a silent one leaves the option off.
constexpr std::chrono::milliseconds answerWait{5000};

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point end) {
    // Rounds down, so 0.9 ms left counts as expired. The clamp keeps a passed deadline from
    // reaching libdbus as a negative timeout, which it reads as a default wait or no limit.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// The session bus's address, never dbus' own fallback, which would start a bus of its own for the X display.
std::string sessionBusAddress() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    std::string socket = std::string(runtime) + "/bus";
    struct stat s {};
    // A missing path, a plain file or another user's socket gives an empty address, and Bus then
    // stays unconnected.
    if (stat(socket.c_str(), &s) != 0 || !S_ISSOCK(s.st_mode) || s.st_uid != getuid()) return {};
    return "unix:path=" + socket;
}

// Owns one connection; a null pointer is the only sign that connecting failed. Copies are barred
// because two owners would close and unref the same connection.
struct Bus {
    DBusConnection* connection = nullptr;
    Bus() {
        std::string address = sessionBusAddress();
        if (address.empty()) return;
        DBusError error;
        dbus_error_init(&error);
        // Private, because libdbus forbids closing a shared connection and close() does just that.
        connection = dbus_connection_open_private(address.c_str(), &error);
        // The bus delivers nothing to a connection before it has registered. A failure here resets
        // the pointer, so callers see the same null as for a failed open.
        if (connection && !dbus_bus_register(connection, &error)) close();
        // With this flag on, libdbus ends the whole process when the bus goes away.
        if (connection) dbus_connection_set_exit_on_disconnect(connection, FALSE);
        dbus_error_free(&error);
    }
    ~Bus() { close(); }
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    // Nulling the pointer makes a second call harmless: the destructor still runs after the
    // constructor has closed a connection that failed to register.
    void close() {
        if (!connection) return;
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        connection = nullptr;
    }
};

// Takes over the caller's reference and drops it at scope end. Null is allowed, so a failed call
// can be wrapped first and tested after.
struct Message {
    DBusMessage* message = nullptr;
    explicit Message(DBusMessage* m) : message(m) {}
    ~Message() {
        if (message) dbus_message_unref(message);
    }
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
};

// Writes one {sv} entry. The value is passed by address: for a string that is the address of the
// char pointer, not the pointer itself. Containers must be closed innermost first.
void appendOption(DBusMessageIter& options, const char* key, int type, const void* value) {
    // D-Bus type codes are ASCII letters, so a string gives the signature "s" and a boolean "b".
    const char signature[2] = {char(type), 0};
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(&options, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    dbus_message_iter_append_basic(&variant, type, value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&options, &entry);
}

// Screenshot("", {handle_token, interactive: false, modal: false}); the answer names the request's object.
std::string askForScreenshot(DBusConnection* bus, const std::string& token, Clock::time_point end) {
    Message call(dbus_message_new_method_call(portalName, portalPath, "org.freedesktop.portal.Screenshot", "Screenshot"));
    if (!call.message) return {};
    DBusMessageIter arguments, options;
    const char* parent = "";
    const char* handleToken = token.c_str();
    // libdbus reads a boolean as 32 bits, so a one-byte bool would not do here.
    dbus_bool_t no = FALSE;
    dbus_message_iter_init_append(call.message, &arguments);
    dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &parent);
    dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &options);
    appendOption(options, "handle_token", DBUS_TYPE_STRING, &handleToken);
    appendOption(options, "interactive", DBUS_TYPE_BOOLEAN, &no);
    appendOption(options, "modal", DBUS_TYPE_BOOLEAN, &no);
    dbus_message_iter_close_container(&arguments, &options);
    DBusError error;
    dbus_error_init(&error);
    // Blocks for at least 1 ms even when the deadline has passed. Signals that arrive meanwhile
    // stay queued on the connection for waitForResponse.
    Message reply(dbus_connection_send_with_reply_and_block(bus, call.message, std::max(msLeft(end), 1), &error));
    dbus_error_free(&error);
    const char* handle = nullptr;
    if (!reply.message || !dbus_message_get_args(reply.message, nullptr, DBUS_TYPE_OBJECT_PATH, &handle, DBUS_TYPE_INVALID))
        return {};
    // The handle points into the reply; the returned string copies it before the reply is
    // released.
    return handle;
}

// The "uri" of a successful Response's results; empty for a refusal or a cancellation.
std::string uriOfResponse(DBusMessage* response) {
    DBusMessageIter arguments, results;
    dbus_uint32_t code = 2;
    if (!dbus_message_iter_init(response, &arguments) || dbus_message_iter_get_arg_type(&arguments) != DBUS_TYPE_UINT32) return {};
    dbus_message_iter_get_basic(&arguments, &code);
    if (code != 0 || !dbus_message_iter_next(&arguments) || dbus_message_iter_get_arg_type(&arguments) != DBUS_TYPE_ARRAY) return {};
    for (dbus_message_iter_recurse(&arguments, &results); dbus_message_iter_get_arg_type(&results) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&results)) {
        DBusMessageIter entry, value;
        const char* key = nullptr;
        dbus_message_iter_recurse(&results, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
        dbus_message_iter_get_basic(&entry, &key);
        // Moves from the key to its variant only when the key matches; other results are skipped,
        // and an empty array ends the loop at once.
        if (std::string(key) != "uri" || !dbus_message_iter_next(&entry)) continue;
        dbus_message_iter_recurse(&entry, &value);
        if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_STRING) return {};
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&value, &uri);
        return uri;
    }
    return {};
}

// A request the portal has not answered in time is closed, so that it does not come later to nobody.
void closeRequest(DBusConnection* bus, const std::string& handle) {
    Message close(dbus_message_new_method_call(portalName, handle.c_str(), requestInterface, "Close"));
    if (!close.message) return;
    dbus_message_set_no_reply(close.message, TRUE);
    dbus_connection_send(bus, close.message, nullptr);
    // The connection closes soon after this, and a message still queued then would be lost.
    dbus_connection_flush(bus);
}

// Empties the queue before reading from the socket, since the answer may have come in during the
// blocking call. Messages for other objects are dropped.
std::string waitForResponse(DBusConnection* bus, const std::string& handle, Clock::time_point end) {
    for (;;) {
        while (DBusMessage* next = dbus_connection_pop_message(bus)) {
            Message message(next);
            const char* path = dbus_message_get_path(next);
            if (dbus_message_is_signal(next, requestInterface, "Response") && path && handle == path) return uriOfResponse(next);
        }
        // Any traffic ends the read early, so the time left is worked out anew each round. A false
        // result means the bus has disconnected.
        if (msLeft(end) == 0 || !dbus_connection_read_write(bus, msLeft(end))) break;
    }
    closeRequest(bus, handle);
    return {};
}

// The picture the portal wrote, read through its descriptor. A file made for this request and owned by us is
// removed once read: the portals save each shot anew (wlroots' to a fixed name in /tmp, others to a temporary file
// or the player's pictures folder) and hand it over to the caller, and a shot taken at every freeze would pile up.
bool readAndRemove(const std::string& path, std::time_t asked, raster::DecodedPicture& picture) {
    // O_NOFOLLOW makes the open fail if the last part of the path is a symbolic link.
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat s {};
    bool read = false;
    if (fstat(fd, &s) == 0 && S_ISREG(s.st_mode)) {
        // pread may return less than asked: if 1000 of 4096 bytes come, the next round asks for
        // 3096 at offset + 1000. A file that ends early fails the read.
        raster::PictureSource source{std::uint64_t(s.st_size), [fd](std::uint64_t offset, std::size_t length, unsigned char* into) {
                                         while (length > 0) {
                                             ssize_t got = pread(fd, into, length, off_t(offset));
                                             if (got <= 0) return false;
                                             into += got;
                                             offset += std::uint64_t(got);
                                             length -= std::size_t(got);
                                         }
                                         return true;
                                     }};
        read = raster::decodePictureFile(source, 0, 0, picture);
        struct stat now {};
        const bool ours = s.st_uid == getuid() && s.st_mtime >= asked;
        // Runs even if decoding failed. Device and inode are compared because the name may by now
        // lead to a different file, which is left alone.
        if (ours && lstat(path.c_str(), &now) == 0 && now.st_dev == s.st_dev && now.st_ino == s.st_ino) unlink(path.c_str());
    }
    close(fd);
    return read;
}

// Each request's token is new, so that a late answer to an earlier one is never taken for this one's.
std::string nextToken() {
    static unsigned count = 0;
    // Process 4321 gives "swishbox4321_1", then "swishbox4321_2"; the process id keeps two running
    // programs apart.
    return "swishbox" + std::to_string(getpid()) + "_" + std::to_string(++count);
}

}  // namespace

std::string screenshotPath(const std::string& uri) {
    std::string rest;
    if (uri.starts_with("file:///")) rest = uri.substr(7);
    else if (uri.starts_with("file://localhost/")) rest = uri.substr(16);
    else return {};
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        if (i + 2 >= rest.size()) return {};
        const std::string hex = rest.substr(i + 1, 2);
        // stoi would accept a sign or a space and throw on non-digits, so both characters are
        // checked first.
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return {};
        const char ch = char(std::stoi(hex, nullptr, 16));
        // A zero byte would cut the path short once it is passed on as a C string.
        if (ch == 0) return {};
        path += ch;
        i += 2;
    }
    return path;
}

bool screenshotOverRoot(const raster::DecodedPicture& picture, int width, int height, std::vector<std::uint32_t>& pixels) {
    // Indexing below relies on the pixel count matching the picture's dimensions. For a 1920x1080
    // screen, anything under 960x540 is refused.
    if (width <= 0 || height <= 0 || picture.width < width / 2 || picture.height < height / 2 ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        return false;
    // Compares the two aspect ratios by cross-multiplying, in 64 bits to avoid overflow. For a
    // 1920x1080 screen, a 3840x2160 picture has skew 0 and passes; a 3840x1080 one has 2073600
    // against a limit of 7680 and is refused.
    const std::int64_t skew = std::int64_t(picture.width) * height - std::int64_t(picture.height) * width;
    if (std::abs(skew) > std::int64_t(std::max(picture.width, picture.height)) * std::max(1, picture.width / width))
        return false;
    pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const std::size_t row = std::size_t(raster::sampledPixel(y, height, picture.height)) * std::size_t(picture.width);
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                picture.pixels[row + std::size_t(raster::sampledPixel(x, width, picture.width))];
    }
    return true;
}

bool copyScreenThroughPortal(int width, int height, std::vector<std::uint32_t>& pixels) {
    Bus bus;
    if (!bus.connection) return false;
    const Clock::time_point end = Clock::now() + answerWait;
    // File times can trail the clock slightly: a file written just after second 100 may be stamped
    // 99, which still passes.
    const std::time_t asked = std::time(nullptr) - 1;
    DBusError error;
    dbus_error_init(&error);
    // Must precede the request, as the answer may come before the handle does. The handle is not
    // known yet, so the rule takes in all Response signals and waitForResponse filters by path.
    dbus_bus_add_match(bus.connection, "type='signal',interface='org.freedesktop.portal.Request',member='Response'", &error);
    const bool matched = !dbus_error_is_set(&error);
    dbus_error_free(&error);
    if (!matched) return false;
    const std::string handle = askForScreenshot(bus.connection, nextToken(), end);
    if (handle.empty()) return false;
    const std::string path = screenshotPath(waitForResponse(bus.connection, handle, end));
    raster::DecodedPicture picture;
    // The file is read and removed before its size is judged, so a picture refused for its shape
    // is not left behind. The caller's pixels change only on success.
    return !path.empty() && readAndRemove(path, asked, picture) && screenshotOverRoot(picture, width, height, pixels);
}

}  // namespace x11
