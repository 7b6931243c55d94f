#pragma once

#include "frame_clock.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QTransform>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QMenu;

namespace movie {

struct Movie;
class Player;
class Renderer;

// The movie control: plays a movie held in memory from the moment it is first shown, at the movie's frame
// rate, scaled into its area. It pauses while hidden (also when an ancestor hides) and goes on from the
// same place when shown again. Its context menu offers the usual player commands.
class PlayerWidget : public QWidget {
    Q_OBJECT

public:
    enum class Quality { Low, Medium, High, AutoLow, AutoHigh, Best };
    enum class Scale { ShowAll, NoBorder, ExactFit, NoScale };
    struct Settings {
        bool playing = true;
        bool loop = true;
        Quality quality = Quality::High;
        Scale scale = Scale::ShowAll;
        bool menu = true;
    };

    explicit PlayerWidget(QWidget* parent = nullptr);
    ~PlayerWidget() override;

    // Reads the movie from memory. On failure returns false with a one-line message naming the byte offset
    // and the tag in *error; the widget then paints only a plain background and stays usable.
    bool load(const QByteArray& swf, QString* error);
    bool isLoaded() const { return player_ != nullptr; }

    void setSettings(const Settings& settings);
    Settings settings() const { return settings_; }

    // Requests of the movie to open an address; only http:, https: and mailto: addresses reach it.
    void setOpenUrlHandler(std::function<void(const QString&)> handler);

    int currentFrame() const; // 1-based frame of the main timeline
    int frameCount() const;
    bool isPlaying() const;

    // Runs frame periods at once, without the timer.
    void advance(int ticks = 1);
    // The player behind the widget (null until a movie is loaded).
    const Player* player() const { return player_.get(); }

    // The current frame drawn at a size in pixels, as the widget would show it there.
    QImage renderImage(const QSize& size) const;
    // Draws the current frame over the whole of an image (its device pixel ratio respected).
    void renderInto(QImage& image) const;
    // How many times the widget drew its frame afresh; repaints of an unchanged frame reuse the last one.
    int renderCount() const { return renderCount_; }

    // The context menu for a point of the widget (null when the menu setting is off). The caller owns it.
    QMenu* createContextMenu(const QPoint& at, QWidget* parent = nullptr);
    double zoom() const { return zoomFactor_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void resume();
    void pause();
    void onTimer();
    void scheduleNext();
    void frameChanged();
    void invalidate();
    bool antialiased() const;
    QTransform viewTransform(const QSizeF& size) const;
    void zoomAbout(const QPointF& at, double factor);
    std::int64_t nowNs() const { return elapsed_.nsecsElapsed(); }

    Settings settings_;
    std::shared_ptr<const Movie> movie_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<Renderer> renderer_;
    std::function<void(const QString&)> openUrl_;

    QTimer timer_;
    QElapsedTimer elapsed_;
    FrameClock clock_;

    QTransform zoom_;
    double zoomFactor_ = 1.0;

    QImage frame_;
    bool frameValid_ = false;
    std::uint64_t frameSignature_ = 0;
    int renderCount_ = 0;
};

} // namespace movie
