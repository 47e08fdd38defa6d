// Xvfb on a display it picks itself, then probed with the X protocol's own connection setup until it answers.
#include "tests/hardening/private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

// Starts Xvfb as a child and hands out its display name only after a client connection has been
// accepted. The child writes the number it chose into a pipe; that number gives the path of its
// Unix socket, where a bare connection setup is repeated until it succeeds. One deadline covers
// both waits. When a step fails, the server is stopped and its error output, kept in a temporary
// log, is added to `failure`. A caller that received a name has to end the server itself with
// stopPrivateDisplay.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// The failure messages spell this limit out as 10 s, so the two have to change together.
constexpr auto startLimit = std::chrono::seconds(10);

// Never negative, because poll takes a negative timeout as waiting without end. Once the deadline
// has passed, the 0 makes poll look once and return.
int millisecondsLeft(Clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// The process number separates test programs running side by side, the counter separates servers
// started by one program.
std::filesystem::path newLogPath() {
    static std::atomic<int> count{0};
    return std::filesystem::temp_directory_path() /
           ("swishbox-xvfb-" + std::to_string(getpid()) + "-" + std::to_string(count++) + ".log");
}

pid_t spawnServer(const std::string& screen, int displayFd, const std::filesystem::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Both pipe ends are close-on-exec, so this copy is what reaches Xvfb. Its number has to agree
    // with the one after -displayfd.
    posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
    // Without -noreset the server resets whenever its last client goes, and a client arriving then may be refused.
    std::vector<std::string> argv{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    // After a failed spawn the content of pid is unspecified, so it is set back to the value that
    // means no server.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Xvfb writes the number and a newline once it listens; "" when that did not come in time.
std::string readDisplayNumber(int fd, Clock::time_point end) {
    std::string number;
    pollfd ready{fd, POLLIN, 0};
    char ch = 0;
    // The time left is worked out anew for each byte, so a server that writes slowly cannot
    // stretch the total. End of file makes read return 0 and ends the loop as well.
    while (poll(&ready, 1, millisecondsLeft(end)) > 0 && ::read(fd, &ch, 1) == 1) {
        if (ch == '\n') return number;
        number += ch;
    }
    return "";
}

// Little-endian, protocol 11.0, no authorisation: the reply's first byte is 1 when the server takes the client.
std::string setupProblem(int fd) {
    const unsigned char request[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // With MSG_NOSIGNAL a server that has already closed the connection yields an error to report,
    // where a SIGPIPE would end the whole test program.
    if (::send(fd, request, sizeof request, MSG_NOSIGNAL) != ssize_t(sizeof request))
        return std::string("sending the connection setup: ") + std::strerror(errno);
    pollfd ready{fd, POLLIN, 0};
    unsigned char status = 0;
    // This wait has its own limit of one second, so a server that accepts but stays silent can
    // hold the last attempt that long past the overall deadline.
    if (poll(&ready, 1, 1000) <= 0 || ::read(fd, &status, 1) != 1) return "no answer to the connection setup";
    return status == 1 ? "" : "the connection setup was refused";
}

std::string connectionProblem(const std::string& number) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::string("socket: ") + std::strerror(errno);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%s", number.c_str());
    // The error text is put together before the close below, which could change errno.
    std::string problem = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                              ? setupProblem(fd)
                              : std::string("connecting to ") + address.sun_path + ": " + std::strerror(errno);
    ::close(fd);
    return problem;
}

// At least one attempt is made even when the deadline has already passed. The result is the
// problem of the last attempt, or empty once a client was accepted.
std::string waitUntilAccepted(const std::string& number, Clock::time_point end) {
    std::string problem;
    while (!(problem = connectionProblem(number)).empty() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return problem;
}

// Reaps the server when it has ended, so that nothing signals its number again.
std::string serverState(pid_t& server) {
    int status = 0;
    // WNOHANG makes waitpid return 0 for a child that still runs, so asking for the state never
    // blocks.
    if (::waitpid(server, &status, WNOHANG) != server) return "Xvfb is still running";
    server = -1;
    if (WIFEXITED(status)) return "Xvfb exited with status " + std::to_string(WEXITSTATUS(status));
    return "Xvfb was ended by signal " + std::to_string(WTERMSIG(status));
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

PrivateDisplay startPrivateDisplay(const std::string& screen) {
    PrivateDisplay display;
    int fds[2];
    // Close-on-exec keeps other children of this program from inheriting the write end. Such a
    // copy would hold the pipe open after Xvfb had ended.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        display.failure = std::string("pipe: ") + std::strerror(errno);
        return display;
    }
    const std::filesystem::path log = newLogPath();
    const Clock::time_point end = Clock::now() + startLimit;
    display.server = spawnServer(screen, fds[1], log);
    ::close(fds[1]);
    // The parent's write end is closed by now, so a server that dies early gives end of file at
    // once instead of using up the ten seconds.
    std::string number = display.server > 0 ? readDisplayNumber(fds[0], end) : "";
    ::close(fds[0]);
    if (display.server <= 0)
        display.failure = "Xvfb could not be started";
    else if (number.empty())
        display.failure = "Xvfb gave no display number within 10 s; " + serverState(display.server);
    else if (std::string problem = waitUntilAccepted(number, end); !problem.empty())
        display.failure = "display :" + number + " took no client within 10 s (" + problem + "); " +
                          serverState(display.server);
    else
        display.name = ":" + number;
    // The message already holds the server's state from before this stop, so it tells whether Xvfb
    // had ended by itself. The log is read after the stop, when nothing more is written to it.
    if (!display.failure.empty()) {
        stopPrivateDisplay(display);
        display.failure += "; its output: " + contents(log);
    }
    std::error_code error;
    std::filesystem::remove(log, error);
    return display;
}

void stopPrivateDisplay(PrivateDisplay& display) {
    // Makes a second call, or one after a failed start, do nothing. It also keeps 0 and -1 away
    // from kill, where they stand for whole groups of processes.
    if (display.server <= 0) return;
    ::kill(display.server, SIGTERM);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(2);
    // The server gets two seconds to leave after SIGTERM, then SIGKILL and a blocking wait. On
    // each way out the child has been reaped, and the -1 below records that.
    while (::waitpid(display.server, nullptr, WNOHANG) == 0) {
        if (Clock::now() > end) {
            ::kill(display.server, SIGKILL);
            ::waitpid(display.server, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    display.server = -1;
}
