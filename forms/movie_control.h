#pragma once

#include "controls.h"

namespace movie {
class PlayerWidget;
}

namespace forms {

// The movie control: plays the movie it holds on its own; the window's code never calls it.
class MovieControl : public QWidget, public Control {
    Q_OBJECT
public:
    using Control::setVisible;
    using Control::visible;
    MovieControl(const ControlRecord& record, QWidget* parent);
    ~MovieControl() override;
    // Reads the movie; on failure the control shows a plain area and the message says why.
    bool loadMovie(const QByteArray& data, QString* error);
    movie::PlayerWidget* player() const { return player_; }
    // Where the movie's requests to open an address go.
    void setOpenUrlHandler(std::function<void(const QString&)> handler);

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    movie::PlayerWidget* player_;
};

} // namespace forms
