// The start-up probe: starts the gallery the way its program does, and at the first completed paint of
// its window prints how long the process took to get there and its peak resident memory, then exits.
//
//   copertine_startup_probe [--one-thread]
//
// --one-thread decodes the pictures on a single pool thread. The time counts from the moment in
// COPERTINE_PROBE_T0_NS (CLOCK_MONOTONIC nanoseconds, set by a parent just before it starts the probe) or,
// without it, from the process's start as the kernel records it (a resolution of one clock tick).
// The line it prints:
//
//   first_paint_ms=<ms> peak_rss_kib=<KiB> platform=<name> pool_threads=<n>

#include "gallery/gallery.h"

#include "links/desktop_shell.h"
#include "links/message_box_notifier.h"
#include "links/shell_binding.h"

#include <QApplication>
#include <QThreadPool>
#include <QWidget>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

double nanoseconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// Milliseconds since the parent's start mark, or since the kernel started this process.
double elapsedMs() {
    if (const char* t0 = std::getenv("COPERTINE_PROBE_T0_NS"))
        return (nanoseconds(CLOCK_MONOTONIC) - std::strtod(t0, nullptr)) / 1e6;
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name in parentheses may hold blanks; the fields after it are plain numbers.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i)
        rest >> field;
    unsigned long long startTicks = 0;
    rest >> startTicks;
    const double startNs = double(startTicks) * 1e9 / double(sysconf(_SC_CLK_TCK));
    return (nanoseconds(CLOCK_BOOTTIME) - startNs) / 1e6;
}

// Waits until the X server has carried out every request sent so far, the picture put among them.
void syncWithDisplayServer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr)
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Reports once, after the first paint of any widget of the window has been drawn and handed to the
// window system.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QWidget& window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            seen_ = true;
            // The paint runs inside the backing store's sync, which flushes when every widget is drawn;
            // a queued call runs after that.
            QMetaObject::invokeMethod(this, &FirstPaint::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report() {
        syncWithDisplayServer();
        const double ms = elapsedMs();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("first_paint_ms=%.3f peak_rss_kib=%ld platform=%s pool_threads=%d\n", ms, usage.ru_maxrss,
                    qPrintable(QGuiApplication::platformName()),
                    QThreadPool::globalInstance()->maxThreadCount());
        std::fflush(stdout);
        // What is measured is over; tearing the window down would only make the next run wait.
        std::_Exit(0);
    }

    const QWidget& window_;
    bool seen_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--one-thread") == 0) {
            QThreadPool::globalInstance()->setMaxThreadCount(1);
        } else {
            std::fprintf(stderr, "usage: %s [--one-thread]\n", argv[0]);
            return 1;
        }
    }
    QApplication app(argc, argv);
    try {
        gallery::prepareApplication();
        links::ShellBinding shell(links::bindDesktopShell, links::messageBoxNotifier(nullptr));
        gallery::Gallery g = gallery::createGallery(shell);
        FirstPaint firstPaint(g.window->form());
        app.installEventFilter(&firstPaint);
        g.window->start();
        return app.exec();
    } catch (const forms::StartupError& e) {
        std::fprintf(stderr, "copertine_startup_probe: the gallery can't start: %s\n", e.what());
        return 2;
    }
}
