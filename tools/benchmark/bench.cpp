// Benchmark (not a test): what the game costs beside desktop toys and reference frame loops, all running at once,
// each on its own Xvfb and given the same pointer input; prints a table with the ratios to oneko.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/x11/game_pictures.h"
#include "tests/x11/xserver.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct ScreenSize {
    int width = 1920, height = 1080;
};

struct Settings {
    std::string game, loop, source;
    int seconds = 10, runs = 1;
    ScreenSize screen, large{3840, 2160};
};
Settings settings;
bool everyPhaseRan = true;   // a phase whose desks did not come up has no rows, and the run fails

// ---- what a process costs, from /proc: time on a CPU (schedstat), voluntary switches, resident memory ----

struct Cost {
    double cpuNs = 0, wakeups = 0;
};

// Each thread's cost by its id: a thread that ends in a window (the sound's, when the device closes) takes its
// counts with it, which must not come out as a negative cost.
using TaskCosts = std::map<std::string, Cost>;

TaskCosts costOf(pid_t pid) {
    TaskCosts tasks;
    if (pid <= 0) return tasks;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        Cost& cost = tasks[task.path().filename().string()];
        std::ifstream schedstat(task.path() / "schedstat");
        schedstat >> cost.cpuNs;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:")) cost.wakeups = std::stod(line.substr(24));
    }
    return tasks;
}

// What the threads alive at the end cost since the start, a thread born in between all of its cost.
Cost costSince(const TaskCosts& end, const TaskCosts& start) {
    Cost total;
    for (const auto& [id, cost] : end) {
        auto before = start.find(id);
        Cost earlier = before == start.end() ? Cost{} : before->second;
        total.cpuNs += cost.cpuNs - earlier.cpuNs;
        total.wakeups += cost.wakeups - earlier.wakeups;
    }
    return total;
}

double residentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// ---- an interrupted run ends what it started: every process it spawned is listed here ----

// Lock-free slots, so that the signal handler may read them; a process stopped in the ordinary way is forgotten.
constexpr int maxRunning = 256;
std::atomic<pid_t> running[maxRunning];

void remember(pid_t pid) {
    for (auto& slot : running) {
        pid_t empty = 0;
        if (pid > 0 && slot.compare_exchange_strong(empty, pid)) return;
    }
}

void forget(pid_t pid) {
    for (auto& slot : running)
        if (pid > 0 && slot == pid) slot = 0;
}

// Helpers that lead a process group (a compositor, a manager) are ended with their group.
void endEverythingStarted(int) {
    for (auto& slot : running)
        if (pid_t pid = slot; pid > 0) {
            kill(pid, SIGTERM);
            kill(-pid, SIGTERM);
        }
    _exit(1);
}

void rememberDesk(const xtest::Server& server, const xtest::Child& program) {
    for (pid_t pid : {server.xvfb, server.windowManager, server.compositor, program.pid}) remember(pid);
}

void forgetDesk(const xtest::Server& server, const xtest::Child& program) {
    for (pid_t pid : {server.xvfb, server.windowManager, server.compositor, program.pid}) forget(pid);
}

// ---- a desk: one contender on its own X server, with an observer of its moving window's frames ----

struct Configure {
    Clock::time_point at;
    int x = 0, y = 0;
};

struct Desk {
    std::string name;
    xtest::Server server;
    xtest::Child program;
    std::string folder;
    ::Window moving = 0;            // the window whose moves are its frames; 0 when it draws on the root
    Display* observer = nullptr;    // a connection of its own, read by the frame thread
    std::thread frames;
    std::atomic<bool> observing{false};
    std::mutex lock;
    std::vector<Configure> configures;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> held;   // while the pointer drives the ball
};

// The frame thread timestamps each ConfigureNotify of the moving window as it arrives.
void observeFrames(Desk& desk) {
    desk.observer = XOpenDisplay(desk.server.name.c_str());
    if (!desk.observer || !desk.moving) return;
    XSelectInput(desk.observer, desk.moving, StructureNotifyMask);
    XFlush(desk.observer);
    desk.observing = true;
    desk.frames = std::thread([&desk] {
        pollfd p{ConnectionNumber(desk.observer), POLLIN, 0};
        while (desk.observing) {
            if (!XPending(desk.observer) && poll(&p, 1, 50) <= 0) continue;
            while (XPending(desk.observer)) {
                XEvent event;
                XNextEvent(desk.observer, &event);
                if (event.type != ConfigureNotify) continue;
                std::lock_guard<std::mutex> guard(desk.lock);
                desk.configures.push_back({Clock::now(), event.xconfigure.x, event.xconfigure.y});
            }
        }
    });
}

void stopDesk(Desk& desk) {
    desk.observing = false;
    if (desk.frames.joinable()) desk.frames.join();
    if (desk.observer) XCloseDisplay(desk.observer);
    desk.observer = nullptr;
    forgetDesk(desk.server, desk.program);
    xtest::stopChild(desk.program);
    xtest::stopServer(desk.server);
    if (!desk.folder.empty()) fs::remove_all(desk.folder);
}

// The options file with the picture backdrop off, so that play is on the live desktop, and the sound on, as players
// have it (SDL is loaded with the first sound and counts in the game's memory).
std::string desktopOptions() {
    auto name = [](const char* n) { std::string s = n; s.resize(20, ' '); return s; };
    std::string file = " 3.07" + name("Player 1") + "001000022000100" + name("Player 2") + "001000022000100";
    file += "0000100000" + std::string("h\0\0\0\0", 5) + "007.0" + std::string(13, '\0');
    return file + "000010000102026" "00001" "00000" "00000" "00001";
}

struct Contender {
    std::string name;
    std::vector<std::string> argv;
    std::string window;   // the name of the window that moves each frame; empty when none does
};

bool openDesk(Desk& desk, const Contender& contender, int width, int height, xtest::Environment environment, bool fullScreen) {
    desk.name = contender.name;
    bool up = xtest::startServer(desk.server, width, height, environment);
    rememberDesk(desk.server, desk.program);
    if (!up) return false;
    desk.folder = fs::temp_directory_path() / ("swishbox-bench-" + std::to_string(getpid()) + "-" + desk.server.name.substr(1));
    fs::create_directories(desk.folder + "/data/swishbox");
    fs::copy_file(settings.source + "/resources/game/BACK.BMP", desk.folder + "/BACK.BMP");
    if (!fullScreen) std::ofstream(desk.folder + "/data/swishbox/.Options.dat", std::ios::binary) << desktopOptions();
    if (contender.argv.empty()) return true;
    desk.program = xtest::startChild(desk.server, contender.argv, {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + desk.folder + "/data"},
                                     desk.folder);
    rememberDesk(desk.server, desk.program);
    if (!contender.window.empty()) desk.moving = xtest::findWindowNamed(desk.server, contender.window, 10000);
    return true;
}

struct Point {
    int x = -1, y = -1;
};

// ---- input: the same pointer and keys for every desk, placed by where the game's ball is ----

using Desks = std::vector<Desk*>;

void pointerTo(const Desks& desks, int x, int y) {
    for (Desk* d : desks) xtest::movePointer(d->server, x, y);
}
void button(const Desks& desks, unsigned number, bool down) {
    for (Desk* d : desks) xtest::pressButton(d->server, number, down);
}
void key(const Desks& desks, unsigned long keysym) {
    for (Desk* d : desks) xtest::typeKey(d->server, keysym);
}
void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

xtest::Box ballBox(Desk& game) { return xtest::windowBox(game.server, game.moving); }
Point middle(const xtest::Box& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }
Point ballInFullScreen(Desk& game);

// Where the ball is: the middle of its window, or in full screen where its colours are.
Point ballMiddle(Desk& game, bool fullScreen) { return fullScreen ? ballInFullScreen(game) : middle(ballBox(game)); }

bool ballSettled(Desk& game, int stillMs, int limitMs) {
    xtest::Box last{};
    auto since = Clock::now();
    return xtest::eventually([&] {
        xtest::Box now = ballBox(game);
        if (!(now == last)) since = Clock::now();
        last = now;
        return Clock::now() - since > std::chrono::milliseconds(stillMs);
    }, limitMs);
}

void clickAll(const Desks& desks, int x, int y, unsigned number) {
    pointerTo(desks, x, y);
    button(desks, number, true);
    button(desks, number, false);
}

void leaveTitle(Desk& game, const Desks& desks) {
    xtest::eventually([&] { return ballBox(game).right - ballBox(game).left == 546; }, 10000);
    pause(500);
    xtest::Box title = ballBox(game);
    clickAll(desks, title.left + 150, title.top + 110, 1);
    xtest::eventually([&] { return ballBox(game).right - ballBox(game).left != 546; }, 10000);
}

// A grab of the ball, a pull up and to the left over 300 ms, and a fling up and to the right over 150 ms, the
// pointer moved every 5 ms so that each frame of the held ball finds it moved.
void throwOnce(Point ball, const Desks& desks) {
    int x = ball.x, y = ball.y;
    pointerTo(desks, x, y);
    button(desks, 1, true);
    for (int i = 1; i <= 60; ++i) {
        pointerTo(desks, x - 4 * i / 3, y - i);
        pause(5);
    }
    for (int i = 1; i <= 30; ++i) {
        pointerTo(desks, x - 80 + 14 * i / 3, y - 60 - 4 * i);
        pause(5);
    }
    button(desks, 1, false);
}

// Returns whether the ball was found for every throw.
bool throwsFor(Desk& game, bool fullScreen, const Desks& desks, int ms) {
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    bool found = true;
    while (Clock::now() < end) {
        auto next = Clock::now() + std::chrono::milliseconds(2500);
        Point ball = ballMiddle(game, fullScreen);
        found = found && ball.x >= 0;
        if (ball.x >= 0) throwOnce(ball, desks);
        std::this_thread::sleep_until(std::min(next, end));
    }
    return found;
}

// The root's pixels in a ball-sized square around a point.
std::vector<std::uint32_t> squareAt(Desk& game, Point p) {
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(game.server.display, DefaultRootWindow(game.server.display), p.x - 25, p.y - 25, 51, 51, AllPlanes, ZPixmap);
    for (int y = 0; image && y < 51; ++y)
        for (int x = 0; x < 51; ++x) pixels.push_back(std::uint32_t(XGetPixel(image, x, y)));
    if (image) XDestroyImage(image);
    return pixels;
}

// In full screen the ball is drawn inside one window that covers the screen: it is the ball-sized square with the
// most pixels of the ball's colours (a few stray ones lie in the court picture and the hint panel).
Point ballInFullScreen(Desk& game) {
    static const gametest::BallColours colours = gametest::ballColours(
        {"game/BACK.BMP", "bitmaps/NET.bmp", "bitmaps/NET1.bmp", "bitmaps/DIGITS.bmp", "bitmaps/LIGHTS.bmp", "bitmaps/SMBALL.bmp"});
    xtest::Shot shot = xtest::screenshot(game.server);
    const int w = shot.width, h = shot.height, d = gametest::ballDiameter;
    std::vector<int> sums(std::size_t(w + 1) * std::size_t(h + 1));
    auto sum = [&](int x, int y) -> int& { return sums[std::size_t(y) * std::size_t(w + 1) + std::size_t(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sum(x + 1, y + 1) = colours.isBall[shot.at(x, y)] + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
    Point best;
    int most = colours.wholeBall / 2;
    for (int y = 0; y + d <= h; ++y)
        for (int x = 0; x + d <= w; ++x)
            if (int n = sum(x + d, y + d) - sum(x, y + d) - sum(x + d, y) + sum(x, y); n > most) {
                most = n;
                best = {x + d / 2, y + d / 2};
            }
    return best;
}

// Circles of 80 pixels beside where the ball was grabbed, a round every 1.5 s, the pointer moved every 5 ms so that
// each 15 ms frame finds it somewhere new (moved with the frames, half the frames would find it where it was);
// `moved` tells whether the ball left its square, which half a round must do.
void dragFor(Desk& game, const Desks& desks, int ms, Point from, bool& moved) {
    int cx = from.x - 80, cy = from.y;
    std::vector<std::uint32_t> before = squareAt(game, from);
    pointerTo(desks, from.x, from.y);
    button(desks, 1, true);
    Point at = from;
    auto start = Clock::now(), end = start + std::chrono::milliseconds(ms), half = start + std::chrono::milliseconds(750);
    bool looked = false;
    for (auto next = start; next < end; next += std::chrono::milliseconds(5)) {
        double angle = 2 * M_PI * std::chrono::duration<double>(next - start).count() / 1.5;
        at = {cx + int(80 * std::cos(angle)), cy + int(80 * std::sin(angle))};
        pointerTo(desks, at.x, at.y);
        std::this_thread::sleep_until(next);
        if (!looked && Clock::now() > half) {
            moved = squareAt(game, from) != before;
            looked = true;
        }
    }
}

void releaseDrag(const Desks& desks) { button(desks, 1, false); }


// ---- one measured window ----

struct Figures {
    double cpu = 0, server = 0, compositor = 0, wakeups = 0, memory = 0, p50 = NAN, p99 = NAN, late = NAN, perFrameUs = NAN;
};

// The share of frame periods of 25 ms or more: a skipped move and the jump after it.
double lateShare(const std::vector<double>& periods) {
    if (periods.size() < 20) return NAN;
    return 100.0 * double(std::count_if(periods.begin(), periods.end(), [](double ms) { return ms >= 25; })) / double(periods.size());
}

double percentile(std::vector<double> values, double q) {
    if (values.size() < 20) return NAN;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))];
}

// Configures that arrive within 3 ms of the one before belong to the same frame; gaps of 150 ms and more are
// pauses of the motion, not frames (oneko steps every 125 ms). A window that moves less than a few pixels a frame
// (a ball rolling to a stop) may keep its place through a frame on time, which would pass for a late frame: only
// frames that moved it at least that far are counted.
constexpr int leastFrameMove = 3;

bool heldAt(const std::vector<std::pair<Clock::time_point, Clock::time_point>>& held, Clock::time_point at) {
    return std::any_of(held.begin(), held.end(), [&](const auto& span) { return at >= span.first && at <= span.second; });
}

std::vector<double> framePeriods(const std::vector<Configure>& configures, const std::vector<std::pair<Clock::time_point, Clock::time_point>>& held) {
    std::vector<double> periods;
    const Configure* frameStart = nullptr;
    for (std::size_t i = 0; i < configures.size(); ++i) {
        const Configure& c = configures[i];
        if (i > 0 && c.at - configures[i - 1].at < std::chrono::milliseconds(3)) continue;
        if (frameStart && !heldAt(held, frameStart->at)) {
            double ms = std::chrono::duration<double, std::milli>(c.at - frameStart->at).count();
            int moved = std::max(std::abs(c.x - frameStart->x), std::abs(c.y - frameStart->y));
            if (ms < 150 && moved >= leastFrameMove) periods.push_back(ms);
        }
        frameStart = &c;
    }
    return periods;
}

// The frames in which the window moved: its configures, those within 3 ms of the one before counted once.
std::size_t movedFrames(const std::vector<Configure>& configures) {
    std::size_t frames = 0;
    for (std::size_t i = 0; i < configures.size(); ++i)
        if (i == 0 || configures[i].at - configures[i - 1].at >= std::chrono::milliseconds(3)) ++frames;
    return frames;
}

std::vector<Figures> measure(const Desks& desks, const std::function<void(int)>& act) {
    std::vector<TaskCosts> program, server, compositor;
    for (Desk* d : desks) {
        program.push_back(costOf(d->program.pid));
        server.push_back(costOf(d->server.xvfb));
        compositor.push_back(costOf(d->server.compositor));
        std::lock_guard<std::mutex> guard(d->lock);
        d->configures.clear();
        d->held.clear();
    }
    auto start = Clock::now();
    act(settings.seconds * 1000);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<Figures> figures;
    for (std::size_t i = 0; i < desks.size(); ++i) {
        Desk& d = *desks[i];
        Cost p = costSince(costOf(d.program.pid), program[i]), s = costSince(costOf(d.server.xvfb), server[i]),
             c = costSince(costOf(d.server.compositor), compositor[i]);
        Figures f;
        f.cpu = 100 * p.cpuNs / 1e9 / seconds;
        f.server = 100 * (s.cpuNs + c.cpuNs) / 1e9 / seconds;
        f.compositor = 100 * c.cpuNs / 1e9 / seconds;
        f.wakeups = p.wakeups / seconds;
        f.memory = residentMb(d.program.pid);
        std::lock_guard<std::mutex> guard(d.lock);
        std::vector<double> periods = framePeriods(d.configures, d.held);
        f.p50 = percentile(periods, 0.5);
        f.p99 = percentile(periods, 0.99);
        f.late = lateShare(periods);
        std::size_t moves = movedFrames(d.configures);
        if (moves >= 20) f.perFrameUs = p.cpuNs / 1e3 / double(moves);
        figures.push_back(f);
    }
    return figures;
}

double median(std::vector<double> values) {
    std::vector<double> known;
    for (double v : values)
        if (!std::isnan(v)) known.push_back(v);
    if (known.empty()) return NAN;
    std::sort(known.begin(), known.end());
    return known[known.size() / 2];
}

// The median of each figure over the runs.
std::vector<Figures> measureRuns(const Desks& desks, const std::function<void(int)>& act) {
    std::vector<std::vector<Figures>> runs;
    for (int r = 0; r < settings.runs; ++r) runs.push_back(measure(desks, act));
    std::vector<Figures> result(desks.size());
    for (std::size_t i = 0; i < desks.size(); ++i) {
        auto of = [&](double Figures::*field) {
            std::vector<double> v;
            for (const auto& run : runs) v.push_back(run[i].*field);
            return median(v);
        };
        result[i] = {of(&Figures::cpu), of(&Figures::server), of(&Figures::compositor), of(&Figures::wakeups), of(&Figures::memory),
                     of(&Figures::p50), of(&Figures::p99), of(&Figures::late), of(&Figures::perFrameUs)};
    }
    return result;
}

// ---- the table ----

struct Row {
    std::string state, metric;
    std::map<std::string, std::string> cells;
    std::string ratio;
};
std::vector<Row> table;
const std::vector<std::string> columns = {"Swishbox", "oneko", "xpenguins", "spin loop", "ideal loop", "no program"};

std::string number(double v, int decimals = 2) {
    if (std::isnan(v)) return "—";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string ratio(double a, double b) { return b > 0 && !std::isnan(a) ? number(a / b, 1) : "—"; }

std::size_t indexOf(const Desks& desks, const std::string& name) {
    for (std::size_t i = 0; i < desks.size(); ++i)
        if (desks[i]->name == name) return i;
    return desks.size();
}

// What each program's drawing costs its X server: the server's CPU less that of a server given the same input with
// no program on it, which the pointer's moves alone cost.
void serverNetRow(const std::string& state, const Desks& desks, const std::vector<Figures>& figures) {
    std::size_t empty = indexOf(desks, "no program"), game = indexOf(desks, "Swishbox"), cat = indexOf(desks, "oneko");
    if (empty == desks.size()) return;
    auto net = [&](std::size_t i) { return i < figures.size() ? std::max(0.0, figures[i].server - figures[empty].server) : NAN; };
    Row r{state, "its X server + compositor net of the input, CPU %", {}, ratio(net(game), net(cat))};
    for (std::size_t i = 0; i < desks.size(); ++i)
        if (i != empty) r.cells[desks[i]->name] = number(net(i), 2);
    table.push_back(r);
}

void addRows(const std::string& state, const Desks& desks, const std::vector<Figures>& figures, bool frames) {
    std::size_t game = indexOf(desks, "Swishbox"), cat = indexOf(desks, "oneko"), ideal = indexOf(desks, "ideal loop");
    auto value = [&](std::size_t i, double Figures::*field) { return i < figures.size() ? figures[i].*field : NAN; };
    auto row = [&](const std::string& metric, double Figures::*field, int decimals) {
        Row r{state, metric, {}, ratio(value(game, field), value(cat, field))};
        for (std::size_t i = 0; i < desks.size(); ++i) r.cells[desks[i]->name] = number(figures[i].*field, decimals);
        table.push_back(r);
    };
    row("CPU % of a core", &Figures::cpu, 2);
    row("its X server + compositor, CPU %", &Figures::server, 2);
    serverNetRow(state, desks, figures);
    if (desks[0]->server.compositor > 0) row("the compositor alone, CPU %", &Figures::compositor, 2);
    row("wake-ups per second", &Figures::wakeups, 0);
    if (!frames) return;
    Row cost{state, "CPU per moved frame, µs", {}, ""};
    for (std::size_t i = 0; i < desks.size(); ++i) cost.cells[desks[i]->name] = number(figures[i].perFrameUs, 1);
    cost.ratio = ratio(value(game, &Figures::perFrameUs), value(ideal, &Figures::perFrameUs)) + " (÷ ideal loop)";
    table.push_back(cost);
    Row r{state, "frame period p50 / p99, ms", {}, ""};
    for (std::size_t i = 0; i < desks.size(); ++i) r.cells[desks[i]->name] = number(figures[i].p50, 1) + " / " + number(figures[i].p99, 1);
    double behind = value(game, &Figures::p99) - value(ideal, &Figures::p99);
    r.ratio = std::isnan(behind) ? "—" : "p99 " + number(behind, 1) + " ms off the ideal loop";
    table.push_back(r);
    Row late{state, "frame periods of 25 ms or more, %", {}, ""};
    for (std::size_t i = 0; i < desks.size(); ++i) late.cells[desks[i]->name] = number(figures[i].late, 2);
    late.ratio = "ideal loop " + number(value(ideal, &Figures::late), 2);
    table.push_back(late);
}

void addMemoryRow(const std::string& state, const Desks& desks, const std::vector<Figures>& figures) {
    std::size_t game = indexOf(desks, "Swishbox"), cat = indexOf(desks, "oneko");
    Row r{state, "resident memory, MB", {}, ratio(figures[game].memory, cat < desks.size() ? figures[cat].memory : NAN)};
    for (std::size_t i = 0; i < desks.size(); ++i) r.cells[desks[i]->name] = number(figures[i].memory, 1);
    table.push_back(r);
}

void printTable() {
    std::printf("\n| state | figure |");
    for (const auto& c : columns) std::printf(" %s |", c.c_str());
    std::printf(" Swishbox ÷ oneko |\n|---|---|");
    for (std::size_t i = 0; i < columns.size(); ++i) std::printf("---|");
    std::printf("---|\n");
    for (const Row& r : table) {
        std::printf("| %s | %s |", r.state.c_str(), r.metric.c_str());
        for (const auto& c : columns) std::printf(" %s |", r.cells.count(c) ? r.cells.at(c).c_str() : "");
        std::printf(" %s |\n", r.ratio.c_str());
    }
}

void say(const char* what) {
    std::fprintf(stderr, "bench: %s\n", what);
}

// ---- the phases ----

std::vector<Contender> contenders() {
    return {{"Swishbox", {settings.game}, "Swishbox"},
            {"oneko", {"/usr/games/oneko", "-name", "oneko"}, "oneko"},
            {"xpenguins", {"xpenguins", "-q"}, ""},
            {"spin loop", {settings.loop, "spin"}, "spin loop"},
            {"ideal loop", {settings.loop, "sleep"}, "ideal loop"},
            {"no program", {}, ""}};
}

struct Bench {
    std::vector<std::unique_ptr<Desk>> desks;
    Desks all;
    Desk* game = nullptr;
    bool fullScreen = false;
};

// A run that lost the ball says so in its row.
void dragState(Bench& b, const std::string& label) {
    bool moved = true, missed = false;
    std::vector<Figures> figures = measureRuns(b.all, [&](int ms) {
        dragFor(*b.game, b.all, ms, ballMiddle(*b.game, b.fullScreen), moved);
        missed = missed || !moved;
    });
    releaseDrag(b.all);
    addRows(label + (missed ? " (the ball was not grabbed)" : ""), b.all, figures, !b.fullScreen);
}

// One throw every 6 s with no input between them: the frames counted are those of the ball in free flight only.
void freeFlightState(Bench& b, const std::string& label) {
    bool lost = false;
    std::vector<Figures> figures = measureRuns(b.all, [&](int ms) {
        for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
            auto next = Clock::now() + std::chrono::milliseconds(6000);
            Point ball = ballMiddle(*b.game, b.fullScreen);
            lost = lost || ball.x < 0;
            auto from = Clock::now();
            if (ball.x >= 0) throwOnce(ball, b.all);
            for (Desk* d : b.all) {
                std::lock_guard<std::mutex> guard(d->lock);
                d->held.emplace_back(from, Clock::now());
            }
            std::this_thread::sleep_until(std::min(next, end));
        }
    });
    addRows(label + (lost ? " (the ball was not always found)" : ""), b.all, figures, !b.fullScreen);
}

void throwsState(Bench& b, const std::string& label) {
    bool lost = false;
    std::vector<Figures> figures = measureRuns(b.all, [&](int ms) { lost = !throwsFor(*b.game, b.fullScreen, b.all, ms) || lost; });
    addRows(label + (lost ? " (the ball was not always found)" : ""), b.all, figures, !b.fullScreen);
}

bool openBench(Bench& bench, const std::vector<Contender>& list, int width, int height, xtest::Environment environment, bool fullScreen) {
    for (const Contender& c : list) {
        bench.desks.push_back(std::make_unique<Desk>());
        Desk& desk = *bench.desks.back();
        if (!openDesk(desk, c, width, height, environment, fullScreen)) {
            std::fprintf(stderr, "bench: no X server for %s: %s\n", c.name.c_str(), desk.server.failure.c_str());
            return false;
        }
        bench.all.push_back(&desk);
        if (c.name == "Swishbox") bench.game = &desk;
    }
    if (!bench.game || !bench.game->moving) {
        say("the game's window did not appear");
        return false;
    }
    leaveTitle(*bench.game, bench.all);
    pause(500);
    for (Desk* d : bench.all) observeFrames(*d);
    return true;
}

void closeBench(Bench& bench) {
    for (auto& d : bench.desks) stopDesk(*d);
}

// The ball window's menu has its RESUME row at (80, 267).
void menuState(Bench& b, const std::string& label) {
    ballSettled(*b.game, 1000, 20000);
    xtest::Box ball = ballBox(*b.game);
    clickAll(b.all, (ball.left + ball.right) / 2, (ball.top + ball.bottom) / 2, 3);
    pause(1500);
    addRows(label, b.all, measureRuns(b.all, [](int ms) { pause(ms); }), false);
    xtest::Box menu = ballBox(*b.game);
    clickAll(b.all, menu.left + 80, menu.top + 267, 1);
    pause(1000);
}

void hiddenState(Bench& b, const std::string& label) {
    key(b.all, XK_h);
    pause(1500);
    addRows(label, b.all, measureRuns(b.all, [](int ms) { pause(ms); }), false);
    key(b.all, XK_h);
    pause(1000);
}

enum class States { RestAndThrows, PlayAndDrag, All };

// In full screen the window never moves: the ball rests once its square on the screen keeps its place.
bool ballSettledInFullScreen(Desk& game, int stillMs, int limitMs) {
    Point last{};
    auto since = Clock::now();
    return xtest::eventually([&] {
        Point now = ballInFullScreen(game);
        if (now.x != last.x || now.y != last.y) since = Clock::now();
        last = now;
        return Clock::now() - since > std::chrono::milliseconds(stillMs);
    }, limitMs);
}

// The ball window keeps still once the ball rests.
void settle(Bench& b) {
    if (b.fullScreen) ballSettledInFullScreen(*b.game, 1000, 20000);
    else ballSettled(*b.game, 1000, 20000);
}

void playStates(Bench& b, const std::string& prefix, States states) {
    settle(b);
    addRows(prefix + "ball at rest", b.all, measureRuns(b.all, [](int ms) { pause(ms); }), false);
    throwsState(b, prefix + "ball thrown again and again");
    settle(b);
    freeFlightState(b, prefix + "ball in free flight");
    if (states != States::RestAndThrows) {
        settle(b);
        dragState(b, prefix + "ball dragged in circles");
    }
    if (states == States::All) {
        menuState(b, prefix + "menu");
        hiddenState(b, prefix + "hidden");
    }
    settle(b);
    addMemoryRow(prefix + "after play", b.all, measureRuns(b.all, [](int ms) { pause(std::min(ms, 1000)); }));
}

void runPhase(const char* what, const std::vector<Contender>& list, int width, int height, xtest::Environment environment,
              bool fullScreen, const std::string& prefix, States states) {
    say(what);
    Bench bench;
    bench.fullScreen = fullScreen;
    if (openBench(bench, list, width, height, environment, fullScreen)) playStates(bench, prefix, states);
    else everyPhaseRan = false;
    closeBench(bench);
}

// Most of a 16 x 16 square in the window's middle no longer shows the desktop.
bool showsItsPicture(xtest::Server& server, ::Window window, int minWidth) {
    xtest::Box b = xtest::windowBox(server, window);
    if (b.right - b.left < minWidth) return false;
    int left = (b.left + b.right) / 2 - 8, top = (b.top + b.bottom) / 2 - 8, drawn = 0;
    XImage* image = XGetImage(server.display, DefaultRootWindow(server.display), left, top, 16, 16, AllPlanes, ZPixmap);
    for (int y = 0; image && y < 16; ++y)
        for (int x = 0; x < 16; ++x) drawn += (XGetPixel(image, x, y) & 0xFFFFFF) != xtest::desktopPixel(left + x, top + y);
    if (image) XDestroyImage(image);
    return drawn >= 128;
}

// From exec to the first drawn pixels of the program's first window: its middle no longer shows the desktop.
double msToFirstPicture(const std::vector<std::string>& argv, const std::string& windowName, int minWidth) {
    xtest::Server server;
    bool up = xtest::startServer(server, 1024, 768, false);
    rememberDesk(server, {});
    if (!up) return NAN;
    std::string folder = fs::temp_directory_path() / ("swishbox-bench-start-" + std::to_string(getpid()));
    fs::create_directories(folder + "/data/swishbox");
    std::ofstream(folder + "/data/swishbox/.Options.dat", std::ios::binary) << desktopOptions();
    auto start = Clock::now();
    xtest::Child child = xtest::startChild(server, argv, {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + folder + "/data"}, folder);
    remember(child.pid);
    double ms = NAN;
    ::Window window = 0;
    for (auto end = start + std::chrono::seconds(10); std::isnan(ms) && Clock::now() < end; pause(1)) {
        if (!window) window = xtest::findWindowNamed(server, windowName, 0);
        if (window && showsItsPicture(server, window, minWidth)) ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    forgetDesk(server, child);
    xtest::stopChild(child);
    xtest::stopServer(server);
    fs::remove_all(folder);
    return ms;
}

void startupRow() {
    say("exec to the first picture, Swishbox's title against xlogo");
    std::vector<double> game, logo;
    for (int i = 0; i < std::max(5, settings.runs); ++i) {
        game.push_back(msToFirstPicture({settings.game}, "Swishbox", 500));
        logo.push_back(msToFirstPicture({"xlogo"}, "xlogo", 10));
    }
    Row r{"start", "exec to the title (xlogo: to its logo), ms", {}, ""};
    r.cells["Swishbox"] = number(median(game), 0);
    r.cells["oneko"] = "xlogo " + number(median(logo), 0);
    r.ratio = ratio(median(game), median(logo)) + " (÷ xlogo)";
    table.push_back(r);
}

bool readScreen(const char* text, ScreenSize& screen) {
    if (std::sscanf(text, "%dx%d", &screen.width, &screen.height) == 2 && screen.width >= 800 && screen.height >= 600) return true;
    std::fprintf(stderr, "bench: a screen is WIDTHxHEIGHT, at least 800x600, not %s\n", text);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s GAME FRAME_LOOP SOURCE_DIR [SECONDS] [RUNS] [WxH] [LARGE_WxH]\n", argv[0]);
        return 2;
    }
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, endEverythingStarted);
    settings.game = argv[1];
    settings.loop = argv[2];
    settings.source = argv[3];
    if (argc > 4) settings.seconds = std::max(1, std::atoi(argv[4]));
    if (argc > 5) settings.runs = std::max(1, std::atoi(argv[5]));
    if (argc > 6 && !readScreen(argv[6], settings.screen)) return 2;
    if (argc > 7 && !readScreen(argv[7], settings.large)) return 2;
    std::vector<Contender> everyone = contenders();
    std::vector<Contender> toys(everyone.begin(), everyone.begin() + 3);
    std::vector<Contender> large = {everyone[0], everyone[1], everyone[4], everyone[5]};
    const ScreenSize& s = settings.screen;
    const ScreenSize& l = settings.large;
    std::string big = std::to_string(l.width) + " × " + std::to_string(l.height) + ", ";
    runPhase("the screen, every contender", everyone, s.width, s.height, xtest::Environment::Bare, false, "", States::All);
    runPhase("full screen over the picture", everyone, s.width, s.height, xtest::Environment::Bare, true, "full screen, ", States::PlayAndDrag);
    runPhase("under picom", toys, s.width, s.height, xtest::Environment::Picom, false, "picom, ", States::RestAndThrows);
    runPhase("the large screen", large, l.width, l.height, xtest::Environment::Bare, false, big, States::RestAndThrows);
    runPhase("the large screen, full screen", large, l.width, l.height, xtest::Environment::Bare, true, big + "full screen, ", States::RestAndThrows);
    startupRow();
    std::printf("\nEach contender on its own Xvfb, all at once, %d s a window, median of %d run%s; CPU from schedstat.\n",
                settings.seconds, settings.runs, settings.runs == 1 ? "" : "s");
    printTable();
    return everyPhaseRan ? 0 : 1;
}
