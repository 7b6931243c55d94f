// Costs of the intro movie: drawing a frame at the control's size (793x505 pixels), one frame period of
// the player, a repaint from the cached frame, and the share of a core a playing intro takes.

#include "player.h"
#include "player_widget.h"
#include "swf_reader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <span>
#include <vector>

namespace {

constexpr QSize controlSize(793, 505);
constexpr int openingTicks = 141; // from frame 1 to the resting frame 142

QByteArray introMovie() {
    QFile file(QStringLiteral(COPERTINE_INTRO_SWF));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", COPERTINE_INTRO_SWF);
    }
    return file.readAll();
}

void loadIntro(movie::PlayerWidget& player) {
    QString error;
    if (!player.load(introMovie(), &error)) {
        qFatal("%s", qPrintable(error));
    }
}

void report(benchmark::State& state, std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["max_us"] = micros.back();
}

// A frame drawn again with nothing changed since (what a repaint from scratch would cost), at frames of
// the opening and at the resting frame.
void BM_RenderFrame(benchmark::State& state) {
    movie::PlayerWidget player;
    loadIntro(player);
    player.advance(static_cast<int>(state.range(0)) - 1);
    QImage image(controlSize, QImage::Format_ARGB32_Premultiplied);
    player.renderInto(image);
    for (auto _ : state) {
        player.renderInto(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RenderFrame)->Arg(1)->Arg(40)->Arg(90)->Arg(142)->Unit(benchmark::kMicrosecond);

// Playing: each frame drawn once, as the control draws it, timed frame by frame. Range 0 is the opening
// (frames 1 to 141), range 1 twenty seconds of the resting frame with its sprites moving.
void BM_RenderPlaying(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        movie::PlayerWidget player;
        loadIntro(player);
        QImage image(controlSize, QImage::Format_ARGB32_Premultiplied);
        const bool opening = state.range(0) == 0;
        if (!opening) {
            for (int tick = 0; tick < openingTicks; ++tick) {
                player.advance(1);
                player.renderInto(image);
            }
        }
        const int frames = opening ? openingTicks : 20 * 12;
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) {
            player.advance(1);
            QElapsedTimer timer;
            timer.start();
            player.renderInto(image);
            micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
        }
    }
    report(state, micros);
}
BENCHMARK(BM_RenderPlaying)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame period of the player on the resting frame: the jump back to frame 142 and the sprites' step.
void BM_Tick(benchmark::State& state) {
    movie::ReadError error;
    const QByteArray file = introMovie();
    const auto movie = movie::readMovie(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                                  static_cast<std::size_t>(file.size())),
                                        &error);
    movie::Player player(movie);
    player.start();
    for (int i = 0; i < openingTicks; ++i) {
        player.tick();
    }
    for (auto _ : state) {
        player.tick();
        benchmark::DoNotOptimize(player.signature());
    }
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

// A paint of the control when its frame has not changed: the cached frame is copied out.
void BM_PaintFromCache(benchmark::State& state) {
    movie::PlayerWidget player;
    loadIntro(player);
    player.advance(openingTicks);
    player.resize(controlSize);
    player.grab();
    const int rendered = player.renderCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.grab());
    }
    if (player.renderCount() != rendered) {
        state.SkipWithError("a paint drew the frame afresh");
    }
}
BENCHMARK(BM_PaintFromCache)->Unit(benchmark::kMicrosecond);

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The intro shown and playing for ten seconds in the event loop, timer, player, drawing and painting
// included: the process's processor time over the wall-clock time, as a share of one core. Range 0
// starts at frame 1 (the opening, then the rest), range 1 on the resting frame.
void BM_PlayingShareOfACore(benchmark::State& state) {
    for (auto _ : state) {
        movie::PlayerWidget player;
        loadIntro(player);
        if (state.range(0) == 1) {
            player.advance(openingTicks);
        }
        player.resize(controlSize);
        player.show();
        QApplication::processEvents();
        const double cpuBefore = processSeconds();
        QElapsedTimer wall;
        wall.start();
        const int startFrame = player.currentFrame();
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = processSeconds() - cpuBefore;
        const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["core_percent"] = 100.0 * cpu / seconds;
        state.counters["frames_drawn"] = player.renderCount();
        state.counters["end_frame"] = player.currentFrame();
        state.counters["start_frame"] = startFrame;
    }
}
BENCHMARK(BM_PlayingShareOfACore)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
