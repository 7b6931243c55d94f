#pragma once

// Small windows for the widget tests of the forms run time: descriptions written in the tests, pictures
// made on the fly, the committed hand cursor, and a counter of the paints each control receives.

#include "forms/assets.h"
#include "forms/window.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <ostream>

namespace forms_test {

// A picture of one colour.
QImage solidPicture(QSize size, QColor colour);

// The picture encoded as a file of the format ("PNG", "BMP", "JPEG").
QByteArray encoded(const QImage& picture, const char* format);

// The bytes of assets/cursors/hand.cur as committed.
QByteArray handCursorFile();

// The description of a window "Form1" of 300x300 pixels holding the given child records (JSON text of
// records separated by commas). formFields are further fields of the window's record, each followed by a
// comma.
QByteArray formWith(const QString& children, const QString& formFields = QString());

// Loads the description; a StartupError fails the calling test.
std::unique_ptr<forms::Window> load(const QByteArray& json, const forms::AssetSource& assets);

// Starts the window (its Load handler runs, then it shows) and waits until it takes pointer events.
void startAndWait(forms::Window& window);

// The widget of a control of the window by its path ("Form1/F(3)/lbl").
QWidget* widgetOf(const forms::Window& window, const QString& path);

// The colour a pixel of the control shows when the control paints itself.
QColor paintedPixel(QWidget* control, QPoint place);

// Counts QEvent::Paint per watched widget.
class PaintCounter : public QObject {
public:
    void watch(QWidget* widget);
    int paintsOf(QWidget* widget) const { return paints_.value(widget); }
    void reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, int> paints_;
};

} // namespace forms_test

// Readable values in the failure messages of GoogleTest.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QColor& colour, std::ostream* out);
QT_END_NAMESPACE
