/*
 * Shows a movie in a Qt widget and drives it by timer. Loading bytes builds a movie, a renderer
 * and a player that share it; a single-shot timer then asks the frame clock how many ticks are
 * due, runs them and arms itself again. Painting goes through a cached image, drawn again only
 * when the player's signature, the pixel size or a view setting has changed. Showing the widget
 * starts the timer and hiding it stops it, so a hidden movie holds its place. Code that reads the
 * movie or the player must first know that a load succeeded.
 */
#include "player_widget.h"

#include "player.h"
#include "renderer.h"
#include "swf_reader.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <span>

namespace movie {

namespace {
constexpr double maxZoom = 16.0;
}

PlayerWidget::PlayerWidget(QWidget* parent) : QWidget(parent) {
    // Qt no longer erases the background, so paintEvent has to cover the widget itself, with or
    // without a movie.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // One shot per wait: scheduleNext works out each delay afresh, so rounding in one wait doesn't
    // add up over later ones.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PlayerWidget::onTimer);
    elapsed_.start();
}

// Defined where Player and Renderer are complete types, which unique_ptr needs to destroy them.
PlayerWidget::~PlayerWidget() = default;

// Replaces the current movie. On failure the old one is gone too, the widget is left empty and the
// error text is set if asked for.
bool PlayerWidget::load(const QByteArray& swf, QString* error) {
    // With the timer stopped, resume() below really restarts the clock; it returns early while the
    // timer is active.
    pause();
    ReadError readError;
    // A view into the caller's array, not a copy, so it is good only while swf lives.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(swf.constData()),
                                 static_cast<std::size_t>(swf.size()));
    std::shared_ptr<const Movie> movie = readMovie(bytes, &readError);
    player_.reset();
    renderer_.reset();
    movie_ = movie;
    zoom_ = QTransform();
    zoomFactor_ = 1.0;
    invalidate();
    if (!movie) {
        if (error != nullptr) {
            *error = QString::fromStdString(readError.message());
        }
        frame_ = QImage();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(movie);
    player_ = std::make_unique<Player>(movie);
    // Both handlers and the loop flag are set before start(), because start() already runs the
    // actions of frame 1.
    player_->setOpenUrlHandler([this](const std::string& url) {
        if (openUrl_) {
            openUrl_(QString::fromLatin1(url.data(), static_cast<qsizetype>(url.size())));
        }
    });
    player_->setToggleQualityHandler([this] {
        // Medium and High both go to Low; Low and AutoLow go to High, so toggling twice from
        // Medium ends at High.
        settings_.quality = antialiased() ? Quality::Low : Quality::High;
        invalidate();
    });
    player_->setLoop(settings_.loop);
    player_->start();
    // Stopping comes after start(), so a movie that is not to play still has frame 1 built and can
    // be painted.
    if (!settings_.playing) {
        player_->stop();
    }
    clock_ = FrameClock(movie->frameRate);
    if (isVisible()) {
        resume();
    }
    return true;
}

void PlayerWidget::setSettings(const Settings& settings) {
    settings_ = settings;
    if (player_) {
        player_->setLoop(settings_.loop);
        // Called only on a real change, so setting other options leaves the play state alone.
        if (settings_.playing != player_->isPlaying()) {
            settings_.playing ? player_->play() : player_->stop();
        }
    }
    invalidate();
}

void PlayerWidget::setOpenUrlHandler(std::function<void(const QString&)> handler) {
    openUrl_ = std::move(handler);
}

int PlayerWidget::currentFrame() const {
    return player_ ? static_cast<int>(player_->currentFrame()) : 0;
}

int PlayerWidget::frameCount() const {
    return player_ ? static_cast<int>(player_->frameCount()) : 0;
}

bool PlayerWidget::isPlaying() const {
    return player_ && player_->isPlaying();
}

// Ticks the movie by hand, apart from the clock; a count of zero or less runs no tick.
void PlayerWidget::advance(int ticks) {
    if (!player_) {
        return;
    }
    for (int i = 0; i < ticks; ++i) {
        player_->tick();
    }
    frameChanged();
}

void PlayerWidget::resume() {
    if (!player_ || timer_.isActive()) {
        return;
    }
    // The clock starts from now, so time spent paused isn't counted as frames due.
    clock_.start(nowNs());
    scheduleNext();
}

void PlayerWidget::pause() {
    timer_.stop();
}

void PlayerWidget::scheduleNext() {
    const std::int64_t wait = clock_.nextDueNs() - nowNs();
    // Rounds up to whole milliseconds so the timer doesn't fire before the frame is due:
    // 33,333,333 ns waits 34 ms. An overdue frame gives a negative wait, clamped to 0, and the
    // upper bound keeps the value within int.
    const auto ms = static_cast<int>(std::clamp<std::int64_t>((wait + 999'999) / 1'000'000, 0, 1'000'000));
    timer_.start(ms);
}

void PlayerWidget::onTimer() {
    if (!player_) {
        return;
    }
    const int due = clock_.framesDue(nowNs());
    if (due > 0) {
        // After a late timer several frames may be due; all are ticked, but at most one repaint is
        // requested.
        for (int i = 0; i < due; ++i) {
            player_->tick();
        }
        frameChanged();
    }
    scheduleNext();
}

void PlayerWidget::frameChanged() {
    // Ticks that leave the picture as it was cost no repaint. Needs a player unless the cached
    // frame is already invalid.
    if (!frameValid_ || player_->signature() != frameSignature_) {
        update();
    }
}

// For changes the player's signature can't show, such as zoom, scale and quality.
void PlayerWidget::invalidate() {
    frameValid_ = false;
    update();
}

bool PlayerWidget::antialiased() const {
    return settings_.quality != Quality::Low && settings_.quality != Quality::AutoLow;
}

// Maps stage units, 20 to a pixel, to widget coordinates, centred, with the user's zoom applied
// last. Needs a movie. A stage of 11000 by 8000 units is 550 by 400 pixels; in a 1100 by 600
// widget ShowAll scales by 1.5 and leaves 137.5 at the left, while NoBorder scales by 2 and puts
// the top at -100.
QTransform PlayerWidget::viewTransform(const QSizeF& size) const {
    const Rect& stage = movie_->frameSize;
    // At least one unit, so an empty stage can't divide by zero below.
    const double width = std::max(1, stage.xMax - stage.xMin) / 20.0;
    const double height = std::max(1, stage.yMax - stage.yMin) / 20.0;
    double sx = size.width() / width;
    double sy = size.height() / height;
    switch (settings_.scale) {
    case Scale::ShowAll:
        sx = sy = std::min(sx, sy);
        break;
    case Scale::NoBorder:
        sx = sy = std::max(sx, sy);
        break;
    case Scale::ExactFit:
        break;
    case Scale::NoScale:
        sx = sy = 1.0;
        break;
    }
    const double left = (size.width() - width * sx) / 2.0;
    const double top = (size.height() - height * sy) / 2.0;
    return QTransform::fromTranslate(-stage.xMin, -stage.yMin) * QTransform::fromScale(sx / 20.0, sy / 20.0) *
           QTransform::fromTranslate(left, top) * zoom_;
}

void PlayerWidget::renderInto(QImage& image) const {
    if (!player_) {
        image.fill(palette().color(backgroundRole()));
        return;
    }
    const Rgba& bg = movie_->background;
    image.fill(qRgb(bg.r, bg.g, bg.b));
    const qreal ratio = image.devicePixelRatio();
    renderer_->render(image, player_->root(),
                      viewTransform(image.deviceIndependentSize()) * QTransform::fromScale(ratio, ratio),
                      antialiased());
}

QImage PlayerWidget::renderImage(const QSize& size) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    renderInto(image);
    return image;
}

void PlayerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!player_) {
        painter.fillRect(rect(), palette().color(backgroundRole()));
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    const std::uint64_t signature = player_->signature();
    if (!frameValid_ || frame_.size() != pixels || signature != frameSignature_) {
        if (frame_.size() != pixels) {
            frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        }
        // Set before rendering, since renderInto reads the ratio back from the image, and
        // drawImage uses it to fit the frame to the logical size.
        frame_.setDevicePixelRatio(ratio);
        renderInto(frame_);
        frameSignature_ = signature;
        frameValid_ = true;
        ++renderCount_;
    }
    painter.drawImage(QPoint(0, 0), frame_);
}

void PlayerWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    resume();
}

void PlayerWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    pause();
}

void PlayerWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new size shows the whole stage again; the frame is drawn afresh at the new size when painted.
    if (event->size() != event->oldSize() && zoomFactor_ != 1.0) {
        zoom_ = QTransform();
        zoomFactor_ = 1.0;
        invalidate();
    }
}

// Zooms by a factor, held between 1 and maxZoom, keeping the given point still. Doubling about x =
// 100 maps x to 2x - 100, so 100 stays put.
void PlayerWidget::zoomAbout(const QPointF& at, double factor) {
    const double wanted = std::clamp(zoomFactor_ * factor, 1.0, maxZoom);
    // Back at 1 the transform is reset rather than multiplied, because zooming in about one point
    // and out about another would leave the stage shifted.
    if (wanted <= 1.0) {
        zoom_ = QTransform();
        zoomFactor_ = 1.0;
    } else {
        // The step uses the clamped factor: from 10, doubling gives 16 and a step of 1.6.
        const double step = wanted / zoomFactor_;
        zoom_ = zoom_ * QTransform::fromTranslate(-at.x(), -at.y()) * QTransform::fromScale(step, step) *
                QTransform::fromTranslate(at.x(), at.y());
        zoomFactor_ = wanted;
    }
    invalidate();
}

// Returns null when the menu is switched off; otherwise the caller must see to the menu's
// deletion, directly or through the parent.
QMenu* PlayerWidget::createContextMenu(const QPoint& at, QWidget* parent) {
    if (!settings_.menu) {
        return nullptr;
    }
    auto* menu = new QMenu(parent);
    const QPointF point = at;
    QAction* zoomIn =
        menu->addAction(QStringLiteral("Zoom In"), this, [this, point] { zoomAbout(point, 2.0); });
    zoomIn->setEnabled(isLoaded() && zoomFactor_ < maxZoom);
    QAction* zoomOut =
        menu->addAction(QStringLiteral("Zoom Out"), this, [this, point] { zoomAbout(point, 0.5); });
    zoomOut->setEnabled(isLoaded() && zoomFactor_ > 1.0);
    QAction* showAll =
        menu->addAction(QStringLiteral("Show All"), this, [this] { zoomAbout(QPointF(), 0.0); });
    showAll->setEnabled(isLoaded());
    menu->addSeparator();

    QMenu* quality = menu->addMenu(QStringLiteral("Quality"));
    // The group is exclusive, so choosing one quality unchecks the others. A quality outside these
    // three leaves none checked.
    auto* qualities = new QActionGroup(quality);
    const std::pair<const char*, Quality> choices[] = {
        {"Low", Quality::Low}, {"Medium", Quality::Medium}, {"High", Quality::High}};
    for (const auto& [name, value] : choices) {
        QAction* item = quality->addAction(QString::fromLatin1(name), this, [this, value = value] {
            settings_.quality = value;
            invalidate();
        });
        item->setCheckable(true);
        item->setChecked(settings_.quality == value);
        qualities->addAction(item);
    }

    // More than one frame also means a player exists, which the actions below rely on.
    if (frameCount() > 1) {
        menu->addSeparator();
        QAction* play = menu->addAction(QStringLiteral("Play"), this, [this] {
            isPlaying() ? player_->stop() : player_->play();
            // Read back from the player, so a later setSettings starts from the state it is really
            // in.
            settings_.playing = player_->isPlaying();
        });
        play->setCheckable(true);
        play->setChecked(isPlaying());
        QAction* loop = menu->addAction(QStringLiteral("Loop"), this, [this] {
            settings_.loop = !settings_.loop;
            player_->setLoop(settings_.loop);
        });
        loop->setCheckable(true);
        loop->setChecked(settings_.loop);
        menu->addSeparator();
        QAction* rewind = menu->addAction(QStringLiteral("Rewind"), this, [this] {
            player_->gotoFrame(1, false);
            frameChanged();
        });
        rewind->setEnabled(currentFrame() > 1);
        QAction* forward = menu->addAction(QStringLiteral("Forward"), this, [this] {
            player_->nextFrame();
            frameChanged();
        });
        forward->setEnabled(currentFrame() < frameCount());
        QAction* back = menu->addAction(QStringLiteral("Back"), this, [this] {
            player_->previousFrame();
            frameChanged();
        });
        back->setEnabled(currentFrame() > 1);
    }
    return menu;
}

void PlayerWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (QMenu* menu = createContextMenu(event->pos(), this)) {
        // popup() returns at once, so the menu must outlive this call and delete itself when
        // closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
}

// The stage size in whole pixels, at least 1 by 1, or a fixed size when no movie is loaded.
QSize PlayerWidget::sizeHint() const {
    if (!movie_) {
        return QSize(800, 600);
    }
    const Rect& stage = movie_->frameSize;
    return QSize(std::max(1, (stage.xMax - stage.xMin) / 20), std::max(1, (stage.yMax - stage.yMin) / 20));
}

// Mouse and wheel events are accepted and dropped: the movie gets none of them, and neither does
// the parent widget.
void PlayerWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void PlayerWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void PlayerWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void PlayerWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void PlayerWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
}

} // namespace movie
