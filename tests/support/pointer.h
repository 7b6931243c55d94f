#pragma once

#include <QPoint>
#include <QWidget>

namespace testing_support {

// Drives a shown window the way a person does: events enter through the window system at a place of the
// window, so stacking and hit-testing decide which control receives them.

// The centre of a control, in the coordinates of its window.
QPoint centreOf(const QWidget* control);

// A place inside a control (control coordinates), in the coordinates of its window.
QPoint placeIn(const QWidget* control, QPoint inside);

// Shows the window and waits until it can receive events.
void showAndWait(QWidget* window);

void clickAt(QWidget* window, QPoint place, Qt::MouseButton button = Qt::LeftButton);
void moveTo(QWidget* window, QPoint place);

// Lets queued work (repaints among it) run.
void settle();

// The control the window system would deliver a pointer event at this place to.
QWidget* widgetAt(QWidget* window, QPoint place);

} // namespace testing_support
