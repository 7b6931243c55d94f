// The start-up benchmark: runs the start-up probe and a stock picture viewer side by side, round after
// round, and prints the medians and their ratios.
//
//   copertine_startup_bench [--runs=N] [--viewer=PROGRAM] [--no-viewer] [--no-xvfb]
//
// Each round runs every configuration once, in an order that turns by one place each round: the probe
// with its picture pool and with one decoding thread, in one Xvfb that this program starts (with -noreset,
// so the server does not reset after each last client) and on the offscreen platform, and the viewer
// showing one 400x400 picture in the same Xvfb. The probe reports its own time to its first completed
// paint; the viewer is timed from its spawn until the picture's colour is on the X screen at the centre of
// its window (the viewer centres what it shows), polled through the X protocol.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. environmentWith walks the array up to its null
// end.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Read from CLOCK_MONOTONIC, whose zero is the same for every process on the machine, so a start
// time taken here can be handed to the probe as a plain number.
double monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// Fractional milliseconds on the steady clock, so a change of the wall clock during a run can't
// distort a time or a timeout.
double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The colour of the viewer's picture, and how far a decoded pixel may stray from it.
constexpr int PictureSide = 400;
constexpr int PictureRed = 0x2e, PictureGreen = 0x8b, PictureBlue = 0x57;
// JPEG is lossy, so the shown colour is compared channel by channel: red 0x2e is 46, and 34 to 58
// passes. The range must stay narrow enough that an empty window or a background doesn't match.
constexpr int ColourTolerance = 12;

// The limit for one run of the probe and also for one run of the viewer. A run that passes it
// counts as failed.
constexpr int ProbeTimeoutMs = 20000;

// ---------------------------------------------------------------------------------------------------------
// Child processes

// The environment of this process with some variables replaced or removed (an empty value removes).
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::string> env;
    // Inherited variables named in changes are dropped here and appended below, so a replaced
    // variable appears once. With {"DISPLAY", ""} the inherited DISPLAY is dropped and nothing
    // takes its place.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::none_of(changes.begin(), changes.end(), [&](const auto& c) { return c.first == name; }))
            env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty())
            env.push_back(name + "=" + value);
    return env;
}

// A plain handle without a destructor: whoever holds it must close out and reap pid, through stop
// or by hand as runProbe does. The value -1 marks a member that holds nothing.
struct Child {
    pid_t pid = -1;
    int out = -1; // the read end of its standard output, when captured
};

// Starts a program found on PATH. Standard output goes to a pipe when captureOutput is set, else to
// /dev/null; standard error goes to errorLog.
Child spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool captureOutput,
            const std::string& errorLog) {
    // Each early return hands back pid -1, which callers test before they use the child.
    Child child;
    int pipeFds[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of the child. The copy that adddup2 makes on
    // descriptor 1 doesn't carry the flag, so only the child's standard output stays open.
    if (captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (captureOutput)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Append mode lets all runs share one log, which main prints at the end if a configuration has
    // no sample.
    posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);

    // These arrays only point into argv and env, so both vectors must stay unchanged until
    // posix_spawnp returns. Each array needs a closing null pointer.
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    // posix_spawnp returns the error number itself and 0 on success; it doesn't report through
    // errno.
    const int rc = posix_spawnp(&child.pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end: while it stays open, readLine would see no end of file
    // after the child exits and would wait out its whole timeout.
    if (captureOutput)
        close(pipeFds[1]);
    if (rc != 0) {
        // After a failed spawn the content of pid is unspecified, so it is set back to the value
        // that callers test for.
        child.pid = -1;
        if (captureOutput)
            close(pipeFds[0]);
        return child;
    }
    child.out = captureOutput ? pipeFds[0] : -1;
    return child;
}

// Reads one line from fd, waiting at most timeoutMs in all.
std::optional<std::string> readLine(int fd, int timeoutMs) {
    // Bytes are read one at a time so that nothing after the newline is taken from fd. The newline
    // isn't part of the result, and a last line that ends without one is dropped.
    std::string line;
    const auto t0 = Clock::now();
    while (true) {
        // The time left is worked out again for every byte, so a slow writer can't stretch the
        // total. With a limit of 10000 and 9990 ms gone, poll waits at most 10 ms more.
        const int left = timeoutMs - int(msSince(t0));
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0)
            return std::nullopt;
        char c = 0;
        // A closed pipe also wakes poll; read then returns 0, and the caller gets nullopt at once
        // instead of after the timeout.
        const ssize_t n = read(fd, &c, 1);
        if (n <= 0)
            return std::nullopt;
        if (c == '\n')
            return line;
        line.push_back(c);
    }
}

// Ends a child and releases what its handle holds. Calling it on an empty handle, or twice, does
// nothing, because the handle is reset at the end.
void stop(Child& child) {
    if (child.out >= 0)
        close(child.out);
    if (child.pid > 0) {
        kill(child.pid, SIGTERM);
        // Waits without a time limit for the child to exit. The wait also reaps it, so it doesn't
        // stay behind as a zombie.
        waitpid(child.pid, nullptr, 0);
    }
    child = Child{};
}

// The peak resident memory of a running process, in KiB.
long peakRssKib(pid_t pid) {
    // The entry has to be read while the process still has its memory, so runViewer calls this
    // before stop. If the file or the line isn't there, the result is 0.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Tries each folder of PATH in turn, so main can tell that a program is absent before it spends
// any runs on it.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // For the last folder find returns npos, and min turns that into the length. With
        // "/usr/bin:/bin" (13 characters) the pieces end at 8 and 13; start then becomes 14 and
        // the loop ends.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// The X server

class XServer {
public:
    // Starts Xvfb on a free display; false if it can't.
    bool start(const std::string& errorLog) {
        // The write end is inherited: the server writes the number of the display it chose to it.
        int fds[2];
        // A plain pipe, because the server must inherit the write end under the same number that
        // it gets on its command line. Only the read end is then marked close-on-exec.
        if (pipe(fds) != 0)
            return false;
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]);
        server_ =
            spawn({"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-noreset", "-nolisten", "tcp"},
                  environmentWith({}), false, errorLog);
        // Done straight after the spawn, so that the server holds the only write end. If it dies
        // or never started, readLine meets the end of the pipe instead of waiting ten seconds.
        close(fds[1]);
        // This is also the wait for readiness: the server reports its display number once it can
        // take connections, so the connect below needs no retries.
        const std::optional<std::string> number = readLine(fds[0], 10000);
        close(fds[0]);
        if (server_.pid <= 0 || !number || number->empty())
            return false;
        display_ = ":" + *number;
        // xcb_connect returns an object even when it fails, so the error is asked for separately.
        // A failed connection is still released by the destructor.
        connection_ = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_))
            return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        return true;
    }

    // Also cleans up after a start that failed halfway, since each part is tested first. The
    // connection is closed before its server is ended.
    ~XServer() {
        if (connection_)
            xcb_disconnect(connection_);
        stop(server_);
    }

    const std::string& display() const { return display_; }

    // Whether a shown top-level window of at least the picture's size has the picture's colour at its
    // centre.
    bool pictureShown() {
        // Replies from xcb are allocated with malloc and belong to the caller, hence the std::free
        // after each one here and in centreHasPictureColour.
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (!tree)
            return false;
        bool shown = false;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        // The children of the root are the top-level windows. The search stops at the first match,
        // which saves the round trips for the rest.
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !shown; ++i)
            shown = centreHasPictureColour(children[i]);
        std::free(tree);
        return shown;
    }

private:
    // Goes from the cheap tests to the pixel: mapped, big enough, then the colour. A window can
    // vanish after the tree was read; its replies are then null and it counts as not showing the
    // picture.
    bool centreHasPictureColour(xcb_window_t window) {
        auto* attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable)
            return false;
        auto* geometry = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        if (!geometry)
            return false;
        // The window's position is relative to its parent, here the root, so this is a point on
        // the screen. A 400x400 window at 440,312 has its centre at 640,512.
        const int x = geometry->x + geometry->width / 2, y = geometry->y + geometry->height / 2;
        const bool bigEnough = geometry->width >= PictureSide && geometry->height >= PictureSide;
        std::free(geometry);
        if (!bigEnough)
            return false;
        // One pixel is read from the root, not from the window, so the test sees what is on the
        // screen at that point, whichever window drew it. A point outside the screen gives an
        // error, thus no reply.
        auto* image = xcb_get_image_reply(connection_,
                                          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                                                        std::int16_t(x), std::int16_t(y), 1, 1, ~0u),
                                          nullptr);
        if (!image)
            return false;
        bool match = false;
        if (xcb_get_image_data_length(image) >= 3) {
            // 24-bit depth in 32-bit pixels, least significant byte first: blue, green, red.
            const std::uint8_t* p = xcb_get_image_data(image);
            match = std::abs(p[2] - PictureRed) <= ColourTolerance &&
                    std::abs(p[1] - PictureGreen) <= ColourTolerance &&
                    std::abs(p[0] - PictureBlue) <= ColourTolerance;
        }
        std::free(image);
        return match;
    }

    Child server_;
    std::string display_;
    // Null until start has connected; pictureShown must not be called before start has returned
    // true.
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// ---------------------------------------------------------------------------------------------------------
// The runs

struct Sample {
    // Time to the first paint for the probe, time to the picture on the screen for the viewer.
    double ms = 0;
    double rssMiB = 0;
};

// One line of the result table. run performs a single measurement and returns nullopt on failure;
// main stores the samples and counts the failures of the timed rounds.
struct Configuration {
    std::string name;
    std::function<std::optional<Sample>()> run;
    std::vector<Sample> samples;
    int failures = 0;
};

// Takes a copy, because it sorts. The samples 3, 1, 2, 10 sort to 1, 2, 3, 10 and give (2 + 3) / 2
// = 2.5. An empty list gives NaN, which printRatio relies on to leave out its line.
double median(std::vector<double> v) {
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<double> times(const Configuration& c) {
    std::vector<double> v;
    for (const Sample& s : c.samples)
        v.push_back(s.ms);
    return v;
}

std::vector<double> memories(const Configuration& c) {
    std::vector<double> v;
    for (const Sample& s : c.samples)
        v.push_back(s.rssMiB);
    return v;
}

// One run of the probe; its own figures.
std::optional<Sample> runProbe(const std::string& probe, bool oneThread, const std::string& platform,
                               const std::string& display, const std::string& errorLog) {
    std::vector<std::string> argv{probe};
    if (oneThread)
        argv.push_back("--one-thread");
    char t0[32];
    // Written as whole nanoseconds without an exponent. It is taken before the environment is
    // built and the process spawned, so both fall within the time from this start.
    std::snprintf(t0, sizeof t0, "%.0f", monotonicNs());
    // On the offscreen platform DISPLAY is empty and so removed, which keeps the probe from seeing
    // the desktop's own display.
    const std::vector<std::string> env = environmentWith({{"QT_QPA_PLATFORM", platform},
                                                          {"DISPLAY", platform == "xcb" ? display : ""},
                                                          {"COPERTINE_PROBE_T0_NS", t0}});
    Child child = spawn(argv, env, true, errorLog);
    if (child.pid <= 0)
        return std::nullopt;
    const std::optional<std::string> line = readLine(child.out, ProbeTimeoutMs);
    int status = 0;
    close(child.out);
    // Without a line the probe may be hanging, and the waitpid below would then block for good.
    // With a line, the probe is left to exit by itself.
    if (!line)
        kill(child.pid, SIGKILL);
    waitpid(child.pid, &status, 0);
    double ms = 0;
    long rssKib = 0;
    // Both figures must be there for the run to count. The memory arrives in KiB, so 92160 becomes
    // 90 MiB.
    if (!line || std::sscanf(line->c_str(), "first_paint_ms=%lf peak_rss_kib=%ld", &ms, &rssKib) != 2)
        return std::nullopt;
    return Sample{ms, double(rssKib) / 1024};
}

// One run of the viewer: from its spawn to the picture on the screen.
std::optional<Sample> runViewer(const std::string& viewer, const std::string& picture, XServer& x,
                                const std::string& home, const std::string& errorLog) {
    // The viewer's home, settings and cache lie in the temporary folder, so the user's own
    // settings neither affect the run nor get changed by it.
    const std::vector<std::string> env = environmentWith({{"DISPLAY", x.display()},
                                                          {"QT_QPA_PLATFORM", "xcb"},
                                                          {"HOME", home},
                                                          {"XDG_CONFIG_HOME", home + "/.config"},
                                                          {"XDG_CACHE_HOME", home + "/.cache"}});
    const auto t0 = Clock::now();
    Child child = spawn({viewer, picture}, env, false, errorLog);
    if (child.pid <= 0)
        return std::nullopt;
    std::optional<Sample> sample;
    while (msSince(t0) < ProbeTimeoutMs) {
        if (x.pictureShown()) {
            // The time is taken first, as a braced list is evaluated from left to right, so
            // reading the memory figure doesn't add to it. The memory is read before stop ends the
            // process.
            sample = Sample{msSince(t0), double(peakRssKib(child.pid)) / 1024};
            break;
        }
        int status = 0;
        if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
            // This waitpid has already reaped the viewer, so its number may be given to another
            // process. With -1, stop sends no signal to it.
            child.pid = -1;
            break;
        }
        // Short against the times measured, as a picture that appears during the sleep is noticed
        // only after it.
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    stop(child);
    // Let the server take the window down before the next run looks at the screen.
    const auto gone = Clock::now();
    // A window left over from this run would match at once in the next viewer run and give a time
    // near zero. The wait ends after two seconds even if the colour stays.
    while (msSince(gone) < 2000 && x.pictureShown())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return sample;
}

// Text that isn't a number, zero and negative counts all fall back to 20 rounds, the same default
// that main sets.
int parseRuns(const char* value) {
    const int n = std::atoi(value);
    return n > 0 ? n : 20;
}

// The spread and the medians cover the successful runs only; failed ones are just counted at the
// end of the row.
void printRow(const Configuration& c) {
    const std::vector<double> t = times(c);
    if (t.empty()) {
        std::printf("  %-34s %10s\n", c.name.c_str(), "failed");
        return;
    }
    std::printf("  %-34s %10.1f %8.1f %8.1f %12.1f", c.name.c_str(), median(t),
                *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()),
                median(memories(c)));
    if (c.failures)
        std::printf("   (%d failed)", c.failures);
    std::printf("\n");
}

void printRatio(const char* what, const Configuration& a, const Configuration& b, const char* target) {
    // Below 1 means that a is faster: medians of 300 and 600 ms print as 0.50x. If either side has
    // no samples its median is NaN, and so is the ratio.
    const double ratio = median(times(a)) / median(times(b));
    if (std::isnan(ratio))
        return;
    std::printf("  %-40s %6.2fx   %s\n", what, ratio, target);
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 20;
    std::string viewer = "qimgv";
    bool useViewer = true, useXvfb = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--runs=", 0) == 0)
            runs = parseRuns(argv[i] + 7);
        else if (a.rfind("--viewer=", 0) == 0)
            viewer = a.substr(9);
        else if (a == "--no-viewer")
            useViewer = false;
        else if (a == "--no-xvfb")
            useXvfb = false;
        else {
            std::fprintf(stderr, "usage: %s [--runs=N] [--viewer=PROGRAM] [--no-viewer] [--no-xvfb]\n",
                         argv[0]);
            return 1;
        }
    }
    // Must exist before applicationDirPath is asked for; the probe is looked for in the same
    // folder as this program.
    QCoreApplication app(argc, argv);

    const std::string probe =
        QDir(QCoreApplication::applicationDirPath()).filePath("copertine_startup_probe").toStdString();
    if (access(probe.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "the probe %s is missing; build the target copertine_startup_probe\n",
                     probe.c_str());
        return 1;
    }
    // Deleted with all its content when main returns, so the error log has to be printed before
    // that.
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "no temporary folder can be made\n");
        return 1;
    }
    const std::string dir = work.path().toStdString();
    const std::string errorLog = dir + "/stderr.log";
    const std::string home = dir + "/home";
    const std::string picture = dir + "/picture.jpg";
    QDir().mkpath(QString::fromStdString(home));

    // Declared before the configurations, whose run functions hold a reference to it, and used by
    // them only if start succeeded.
    XServer x;
    if (useXvfb && !(onPath("Xvfb") && x.start(errorLog))) {
        std::fprintf(stderr, "Xvfb can't be started; measuring offscreen only\n");
        useXvfb = false;
    }
    // The viewer is timed by looking at the X screen, so it can't run without Xvfb. Its own
    // message is left out in that case, as the one above already explains it.
    if (useViewer && (!useXvfb || !onPath(viewer))) {
        if (useXvfb)
            std::fprintf(stderr, "%s is not installed; no viewer comparison\n", viewer.c_str());
        useViewer = false;
    }
    if (useViewer) {
        QImage image(PictureSide, PictureSide, QImage::Format_RGB32);
        image.fill(QColor(PictureRed, PictureGreen, PictureBlue));
        if (!image.save(QString::fromStdString(picture), "JPEG", 90)) {
            std::fprintf(stderr, "the viewer's picture can't be written\n");
            useViewer = false;
        }
    }

    // The five objects stay in place for the whole of main, because configurations holds pointers
    // to them. One that isn't listed there is never run.
    Configuration xvfbPool{"xvfb, picture pool", {}, {}, 0};
    Configuration xvfbOne{"xvfb, one decoding thread", {}, {}, 0};
    Configuration viewerRun{"xvfb, " + viewer + " (one 400x400 JPEG)", {}, {}, 0};
    Configuration offPool{"offscreen, picture pool", {}, {}, 0};
    Configuration offOne{"offscreen, one decoding thread", {}, {}, 0};
    std::vector<Configuration*> configurations;
    if (useXvfb) {
        xvfbPool.run = [&] { return runProbe(probe, false, "xcb", x.display(), errorLog); };
        xvfbOne.run = [&] { return runProbe(probe, true, "xcb", x.display(), errorLog); };
        configurations.push_back(&xvfbPool);
        configurations.push_back(&xvfbOne);
    }
    if (useViewer) {
        viewerRun.run = [&] { return runViewer(viewer, picture, x, home, errorLog); };
        configurations.push_back(&viewerRun);
    }
    offPool.run = [&] { return runProbe(probe, false, "offscreen", "", errorLog); };
    offOne.run = [&] { return runProbe(probe, true, "offscreen", "", errorLog); };
    configurations.push_back(&offPool);
    configurations.push_back(&offOne);

    // Warm-up: fills the page cache and lets the viewer write its first-run settings.
    for (Configuration* c : configurations)
        for (int i = 0; i < 2; ++i)
            (void)c->run();

    const std::size_t n = configurations.size();
    for (int round = 0; round < runs; ++round)
        for (std::size_t k = 0; k < n; ++k) {
            // The start moves on by one each round: with five configurations round 0 runs 0 1 2 3
            // 4 and round 1 runs 1 2 3 4 0. Over n rounds each one has held every place once, so
            // slow drift in the machine's load doesn't favour one of them.
            Configuration& c = *configurations[(std::size_t(round) + k) % n];
            if (const std::optional<Sample> s = c.run())
                c.samples.push_back(*s);
            else
                ++c.failures;
        }

    std::printf("Start-up to the first completed paint: %d alternating rounds, %u cores\n", runs,
                std::thread::hardware_concurrency());
    std::printf("  %-34s %10s %8s %8s %12s\n", "", "median ms", "min ms", "max ms", "peak RSS MiB");
    for (const Configuration* c : configurations)
        printRow(*c);
    std::printf("Ratios of the medians:\n");
    if (useXvfb)
        printRatio("xvfb: pool / one thread", xvfbPool, xvfbOne, "(target at most 0.55x)");
    printRatio("offscreen: pool / one thread", offPool, offOne, "(target at most 0.55x)");
    if (useViewer)
        printRatio(("xvfb: pool / " + viewer).c_str(), xvfbPool, viewerRun, "(target at most 0.80x)");
    const Configuration& memory = useXvfb ? xvfbPool : offPool;
    if (!memory.samples.empty())
        std::printf("Peak resident memory (%s): %.1f MiB (target at most 90 MiB)\n", memory.name.c_str(),
                    median(memories(memory)));

    // Single failures are tolerated and shown in the table; only a configuration without one good
    // sample makes the program return 1.
    bool failed = false;
    for (const Configuration* c : configurations)
        failed = failed || c->samples.empty();
    if (failed) {
        // The log holds the error output of all children since the start, warm-up runs and X
        // server included, not just that of the failed configuration.
        std::ifstream log(errorLog);
        std::fprintf(stderr, "some configuration never reached its first paint; its error output:\n%s\n",
                     std::string(std::istreambuf_iterator<char>(log), {}).c_str());
    }
    return failed ? 1 : 0;
}
