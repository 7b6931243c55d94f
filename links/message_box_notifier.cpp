/*
 * Builds the notifier that ShellBinding calls when no backend is found; each call opens a warning
 * box of its own.
 */
#include "links/message_box_notifier.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>

namespace links {

ShellBinding::Notifier messageBoxNotifier(QWidget* parent) {
    // The QPointer turns null when the parent is destroyed first; the box then opens without an
    // owner.
    return [owner = QPointer<QWidget>(parent)](const QString& message) {
        auto* box = new QMessageBox(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), message,
                                    QMessageBox::Ok, owner.data());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
}

} // namespace links
