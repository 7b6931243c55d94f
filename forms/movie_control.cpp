/*
 * Hosts a movie player widget inside a form control: the constructor makes the player as a child,
 * sizes it to the control's whole area and hands it the translated settings, while loading and
 * address requests are passed straight on to it.
 */
#include "movie_control.h"

#include "movie/player_widget.h"

#include <QPainter>

namespace forms {

namespace {
movie::PlayerWidget::Settings settingsOf(const MovieSettings& s) {
    using P = movie::PlayerWidget;
    P::Settings result;
    result.playing = s.playing;
    result.loop = s.loop;
    result.menu = s.menu;
    const QStringList qualities{"Low", "Medium", "High", "AutoLow", "AutoHigh", "Best"};
    const P::Quality quality[] = {P::Quality::Low,     P::Quality::Medium,   P::Quality::High,
                                  P::Quality::AutoLow, P::Quality::AutoHigh, P::Quality::Best};
    // A name that is not listed gives -1, which max turns into 0, so Low; both lists must keep the
    // same order.
    result.quality = quality[std::max<qsizetype>(0, qualities.indexOf(s.quality))];
    const QStringList scales{"ShowAll", "NoBorder", "ExactFit", "NoScale"};
    const P::Scale scale[] = {P::Scale::ShowAll, P::Scale::NoBorder, P::Scale::ExactFit, P::Scale::NoScale};
    result.scale = scale[std::max<qsizetype>(0, scales.indexOf(s.scale))];
    return result;
}
} // namespace

MovieControl::MovieControl(const ControlRecord& r, QWidget* parent)
    : QWidget(parent), Control(r, this), player_(new movie::PlayerWidget(this)) {
    // Mouse events the player leaves unhandled stop there instead of passing up to this control.
    player_->setAttribute(Qt::WA_NoMousePropagation);
    player_->setGeometry(rect());
    if (r.movie)
        player_->setSettings(settingsOf(*r.movie));
    applyPointer();
}

MovieControl::~MovieControl() = default;

bool MovieControl::loadMovie(const QByteArray& data, QString* error) {
    return player_->load(data, error);
}

void MovieControl::setOpenUrlHandler(std::function<void(const QString&)> handler) {
    player_->setOpenUrlHandler(std::move(handler));
}

void MovieControl::resizeEvent(QResizeEvent*) {
    player_->setGeometry(rect());
}

// The player covers the whole area, so there is nothing to draw here.
void MovieControl::paintEvent(QPaintEvent*) {}

} // namespace forms
