// The cost of each kind of handler with the repaint it causes, measured on the real gallery window: pointer
// events enter through the window system at the control's centre, and each iteration lasts until the
// window has painted what changed and the display server has carried it out.
//
// In Xvfb when DISPLAY is set (the xcb platform), else offscreen; QT_QPA_PLATFORM overrides both. Each
// benchmark reports the mean time per iteration (manual time: setup between iterations is left out) and the
// median and 90th percentile of its iterations as counters, in microseconds; "paints" counts the paint
// events of the window's widgets per iteration.

#include "gallery/gallery.h"

#include "links/recording_shell.h"
#include "links/shell_binding.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Counts what the window paints: paint events of its widgets and update requests to it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const QWidget& window) : window_(window) {}
    long paints = 0;
    long updateRequests = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_)
            ++paints;
        else if (event->type() == QEvent::UpdateRequest &&
                 (watched == &window_ || watched == window_.windowHandle()))
            ++updateRequests;
        return false;
    }

private:
    const QWidget& window_;
};

// The shown gallery, built once for every benchmark.
class Session {
public:
    Session()
        : shell_([] { return std::make_unique<links::RecordingShell>(); }, [](const QString&) {}),
          gallery_(gallery::createGallery(shell_)), counter_(form()) {
        qApp->installEventFilter(&counter_);
        gallery_.window->start();
        form().show();
        if (!QTest::qWaitForWindowExposed(&form()))
            throw std::runtime_error("the gallery window was never shown");
        settle();
    }

    QWidget& form() const { return gallery_.window->form(); }
    QWindow* handle() const { return form().windowHandle(); }
    long paints() const { return counter_.paints; }

    template <class T = forms::Control> T& control(const char* name) const {
        return gallery_.window->control<T>(QString::fromLatin1(name));
    }
    template <class T = forms::Control> T& element(const char* name, std::int16_t index) const {
        return gallery_.window->array<T>(QString::fromLatin1(name))(index);
    }
    forms::ControlArray<forms::Control> array(const char* name) const {
        return gallery_.window->array<forms::Control>(QString::fromLatin1(name));
    }

    QPoint centreOf(const QWidget& w) const { return w.mapTo(&form(), w.rect().center()); }

    // Pointer events as the window system delivers them.
    void moveTo(QPoint place) const { QTest::mouseMove(handle(), place); }
    void clickAt(QPoint place) const {
        QTest::mouseMove(handle(), place);
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, place);
    }
    void click(const forms::Control& c) const { clickAt(centreOf(*c.widget())); }

    // Runs queued work until a pass of the event loop delivers no update request and paints nothing,
    // then waits until the display server has carried out what was sent to it.
    void settle() const {
        for (int pass = 0; pass < 100; ++pass) {
            const long before = counter_.paints + counter_.updateRequests;
            QCoreApplication::processEvents();
            if (counter_.paints + counter_.updateRequests == before)
                break;
        }
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (xcb_connection_t* c = x11 ? x11->connection() : nullptr)
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    // Screens, reached through the same clicks a person makes.
    void showTitle() const {
        if (control("Frame72").visible())
            click(control("Label11"));
        else if (control("Frame4").visible())
            click(control("Label4"));
        else if (!control("Picture32").visible())
            click(control("CommandButton1"));
        settle();
    }
    void showGallery() const {
        showTitle();
        click(control("Command6"));
        settle();
    }
    // The page that holds the widget (0-based), shown through the page strip.
    void showPageOf(const QWidget& w) const {
        showGallery();
        auto& strip = control<forms::HScrollBar>("hscroll1");
        for (std::int16_t page = 0; page <= strip.max16(); ++page)
            if (element("F", page).widget()->isAncestorOf(&w)) {
                strip.setValue(page);
                settle();
                return;
            }
        throw std::runtime_error("the control lies on no page");
    }

private:
    links::ShellBinding shell_;
    gallery::Gallery gallery_;
    PaintCounter counter_;
};

Session* session = nullptr;

// Times each iteration of action, from the first event to the settled window.
class Timer {
public:
    explicit Timer(benchmark::State& state) : state_(state), paintsBefore_(session->paints()) {}

    template <class Action> void measure(Action&& action) {
        const auto t0 = Clock::now();
        action();
        session->settle();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state_.SetIterationTime(seconds);
        samples_.push_back(seconds * 1e6);
    }

    // Paints between the timed actions (setup steps) are not counted.
    void excludePaints(long count) { excluded_ += count; }

    ~Timer() {
        if (samples_.empty())
            return;
        std::sort(samples_.begin(), samples_.end());
        state_.counters["median_us"] = samples_[samples_.size() / 2];
        state_.counters["p90_us"] = samples_[samples_.size() * 9 / 10];
        state_.counters["paints"] = benchmark::Counter(double(session->paints() - paintsBefore_ - excluded_),
                                                       benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long paintsBefore_;
    long excluded_ = 0;
    std::vector<double> samples_;
};

// Runs an untimed setup step; its paints are left out of the count.
template <class Step> void untimed(Timer& timer, Step&& step) {
    const long before = session->paints();
    step();
    session->settle();
    timer.excludePaints(session->paints() - before);
}

// A click on the strip's arrow turns one page, forwards until the last page, then back.
void pageChange(benchmark::State& state) {
    auto& strip = session->control<forms::HScrollBar>("hscroll1");
    session->showGallery();
    const auto place = [&](QStyle::SubControl arrow) {
        return strip.mapTo(&session->form(), strip.partRect(arrow).center());
    };
    const QPoint forward =
        place(strip.invertedAppearance() ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine);
    const QPoint back =
        place(strip.invertedAppearance() ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
    bool forwards = true;
    Timer timer(state);
    for (auto _ : state) {
        if (strip.value() == strip.maximum())
            forwards = false;
        else if (strip.value() == strip.minimum())
            forwards = true;
        const int before = strip.value();
        timer.measure([&] { session->clickAt(forwards ? forward : back); });
        if (strip.value() == before) {
            state.SkipWithError("a click on the strip's arrow turned no page");
            break;
        }
    }
}

// A click on a label of a click selector, turn about on its first two labels.
void selectorClick(benchmark::State& state, const char* selector) {
    const forms::Control& first = session->element(selector, 0);
    const forms::Control& second = session->element(selector, 1);
    session->showPageOf(*first.widget());
    if (!first.isOnView() || !second.isOnView()) {
        state.SkipWithError("the selector's labels are not on view");
        return;
    }
    Timer timer(state);
    bool toSecond = true;
    for (auto _ : state) {
        timer.measure([&] { session->click(toSecond ? second : first); });
        toSecond = !toSecond;
    }
}

// A click on a flip button: the first of its array that is on view when its page is shown.
void flip(benchmark::State& state, const char* buttons) {
    const forms::ControlArray<forms::Control> all = session->array(buttons);
    const forms::Control* button = nullptr;
    for (std::int16_t i = 0; i < 64 && !button; ++i)
        if (all.contains(i)) {
            session->showPageOf(*all(i).widget());
            if (all(i).isOnView())
                button = &all(i);
        }
    if (!button) {
        state.SkipWithError("no flip button is on view on its page");
        return;
    }
    Timer timer(state);
    for (auto _ : state)
        timer.measure([&] { session->click(*button); });
}

// A burst of 1,000 pointer moves over a label of a pointing selector. Before each burst the pointer
// chooses the other label, untimed; the burst's first move chooses this one, and nothing after it may
// repaint.
void pointingBurst(benchmark::State& state, const char* selector) {
    constexpr int Moves = 1000;
    const forms::Control& other = session->element(selector, 0);
    const forms::Control& label = session->element(selector, 1);
    session->showPageOf(*label.widget());
    if (!other.isOnView() || !label.isOnView()) {
        state.SkipWithError("the selector's labels are not on view");
        return;
    }
    const QPoint centre = session->centreOf(*label.widget());
    long afterFirst = 0;
    double seconds = 0;
    Timer timer(state);
    for (auto _ : state) {
        untimed(timer, [&] { session->moveTo(session->centreOf(*other.widget())); });
        const auto t0 = Clock::now();
        timer.measure([&] {
            for (int move = 0; move < Moves; ++move) {
                // Four places a pixel apart: a move to where the pointer already is would be no move.
                session->moveTo(centre + QPoint(move % 2, (move / 2) % 2));
                session->settle();
                if (move == 0)
                    afterFirst -= session->paints();
            }
            afterFirst += session->paints();
        });
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["repaints_after_first_move"] =
        benchmark::Counter(double(afterFirst), benchmark::Counter::kAvgIterations);
    if (state.iterations() > 0)
        state.counters["per_move_us"] = seconds * 1e6 / double(state.iterations() * Moves);
}

// The title screen's info button: its hover picture on (pointer onto the button) and off (pointer back
// onto the screen around it).
QPoint placeOnTitleScreen() {
    QWidget& screen = *session->control("Picture32").widget();
    for (int y = 4; y < screen.height(); y += 8)
        for (int x = 4; x < screen.width(); x += 8) {
            const QPoint p = screen.mapTo(&session->form(), QPoint(x, y));
            if (session->form().childAt(p) == &screen)
                return p;
        }
    throw std::runtime_error("the title screen is covered everywhere");
}

void hoverPicture(benchmark::State& state, bool on) {
    session->showTitle();
    const QPoint button = session->centreOf(*session->control("Command2").widget());
    const QPoint around = placeOnTitleScreen();
    Timer timer(state);
    for (auto _ : state) {
        untimed(timer, [&] { session->moveTo(on ? around : button); });
        timer.measure([&] { session->moveTo(on ? button : around); });
    }
}

void registerBenchmarks() {
    const auto add = [](const char* name, auto&& fn) {
        benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Unit(benchmark::kMicrosecond);
    };
    add("PageChange", pageChange);
    for (const char* selector : {"kova", "VL", "dnlab", "pilo", "TZ", "yes", "inn"})
        add((std::string("SelectorClick/") + selector).c_str(),
            [selector](benchmark::State& s) { selectorClick(s, selector); });
    add("Flip/pulsante", [](benchmark::State& s) { flip(s, "pulsante"); });
    add("Flip/pulsanteBIS", [](benchmark::State& s) { flip(s, "pulsanteBIS"); });
    for (const char* selector : {"dorn", "ban", "SOU", "KLEV"})
        add((std::string("PointingBurst/") + selector).c_str(),
            [selector](benchmark::State& s) { pointingBurst(s, selector); });
    add("HoverPicture/on", [](benchmark::State& s) { hoverPicture(s, true); });
    add("HoverPicture/off", [](benchmark::State& s) { hoverPicture(s, false); });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    try {
        gallery::prepareApplication();
        Session shown;
        session = &shown;
        benchmark::AddCustomContext("qpa_platform", QGuiApplication::platformName().toStdString());
        registerBenchmarks();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        session = nullptr;
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "copertine_gallery_bench: %s\n", e.what());
        return 2;
    }
}
