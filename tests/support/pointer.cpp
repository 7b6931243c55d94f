/*
 * Sends mouse input to a shown window at window coordinates and lets the resulting events run
 * before returning.
 */
#include "pointer.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace testing_support {

QPoint centreOf(const QWidget* control) {
    return control->mapTo(control->window(), control->rect().center());
}

QPoint placeIn(const QWidget* control, QPoint inside) {
    return control->mapTo(control->window(), inside);
}

void showAndWait(QWidget* window) {
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    settle();
}

// The window must have been shown, as it has no window handle before that. The pointer travels to
// the place first, so hover is handled before the press.
void clickAt(QWidget* window, QPoint place, Qt::MouseButton button) {
    QWindow* handle = window->windowHandle();
    QTest::mouseMove(handle, place);
    QTest::mouseClick(handle, button, Qt::NoModifier, place);
    QApplication::processEvents();
}

void moveTo(QWidget* window, QPoint place) {
    QTest::mouseMove(window->windowHandle(), place);
    QApplication::processEvents();
}

void settle() {
    // Handling one event can post another, so a single pass may leave work behind.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QWidget* widgetAt(QWidget* window, QPoint place) {
    QWidget* hit = window->childAt(place);
    return hit ? hit : window;
}

} // namespace testing_support
