/*
 * Builds the descriptions, pictures and windows that the form tests work on. A test makes its JSON
 * with formWith, turns it into a window with load, binds its handlers and then calls startAndWait,
 * which returns once the window is exposed and pending work has settled. Failures inside these
 * helpers are reported to GoogleTest as failures of the running test, and the helper still
 * returns, so a pointer it gives back can be null.
 */
#include "fixtures.h"

#include "pointer.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace forms_test {

QImage solidPicture(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QByteArray encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format)) << format;
    return bytes;
}

QByteArray handCursorFile() {
    QFile file(QStringLiteral(COPERTINE_SOURCE_DIR "/assets/cursors/hand.cur"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "assets/cursors/hand.cur";
    return file.readAll();
}

QByteArray formWith(const QString& children, const QString& formFields) {
    // Both texts are filled in by one arg call, so a percent mark inside one of them is not taken
    // for a place to put the other.
    return QStringLiteral(
               R"({"name": "Form1", "class": "Form", "clientSize": [4500, 4500], %1"children": [%2]})")
        .arg(formFields, children)
        .toUtf8();
}

std::unique_ptr<forms::Window> load(const QByteArray& json, const forms::AssetSource& assets) {
    try {
        return forms::Window::load(json, assets);
    } catch (const forms::StartupError& e) {
        ADD_FAILURE() << "the description does not load: " << e.what();
        return nullptr;
    }
}

void startAndWait(forms::Window& window) {
    window.start();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window.form()));
    testing_support::settle();
}

QWidget* widgetOf(const forms::Window& window, const QString& path) {
    for (forms::Control* c : window.controls())
        if (c->path() == path)
            return c->widget();
    ADD_FAILURE() << "the window has no control " << path.toStdString();
    return nullptr;
}

QColor paintedPixel(QWidget* control, QPoint place) {
    return control->grab().toImage().pixelColor(place);
}

void PaintCounter::watch(QWidget* widget) {
    widget->installEventFilter(this);
    // Watching a widget again sets its count back to zero.
    paints_.insert(widget, 0);
}

void PaintCounter::reset() {
    for (auto it = paints_.begin(); it != paints_.end(); ++it)
        it.value() = 0;
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && paints_.contains(watched))
        ++paints_[watched];
    // The paint is only counted: returning true would stop the event before the widget could paint
    // itself.
    return false;
}

} // namespace forms_test

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
void PrintTo(const QColor& colour, std::ostream* out) {
    *out << colour.name(QColor::HexArgb).toStdString();
}
QT_END_NAMESPACE
