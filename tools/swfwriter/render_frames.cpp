// Draws chosen moments of a movie to PNG files with the gallery's own player, to look at what the writer
// made:
//   copertine_swfframes MOVIE.swf OUTPUT-DIRECTORY WIDTHxHEIGHT TICK...
// Tick 0 is frame 1 as the movie opens; tick n is what shows after n frame periods of playing.
#include "player_widget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: copertine_swfframes MOVIE.swf OUTPUT-DIRECTORY WIDTHxHEIGHT TICK...\n");
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QStringList size = args[3].split(QLatin1Char('x'));
    if (size.size() != 2 || size[0].toInt() <= 0 || size[1].toInt() <= 0) {
        std::fprintf(stderr, "the size is written WIDTHxHEIGHT\n");
        return 2;
    }
    QList<int> ticks;
    for (int i = 4; i < args.size(); ++i) {
        ticks.append(args[i].toInt());
    }
    std::sort(ticks.begin(), ticks.end());

    movie::PlayerWidget player;
    QString error;
    if (!player.load(file.readAll(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QDir().mkpath(args[2]);
    int done = 0;
    for (int tick : ticks) {
        player.advance(tick - done);
        done = tick;
        const QString name = QStringLiteral("%1/tick-%2.png").arg(args[2]).arg(tick, 4, 10, QLatin1Char('0'));
        player.renderImage(QSize(size[0].toInt(), size[1].toInt())).save(name);
        std::printf("%s: frame %d\n", qPrintable(name), player.currentFrame());
    }
    return 0;
}
