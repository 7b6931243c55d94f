/*
 * Starts the application, builds the gallery and runs the event loop, whose result becomes the
 * exit code; a StartupError on the way ends in exit code 2 instead.
 */
#include "gallery.h"

#include "links/desktop_shell.h"
#include "links/message_box_notifier.h"
#include "links/shell_binding.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    try {
        gallery::prepareApplication();
        // A missing opener is told in a box over the window, so that closing the window ends the program.
        QWidget* owner = nullptr;
        // The shell is needed to build the window, so the lambda takes owner by reference: it is
        // null until the window exists.
        links::ShellBinding shell(links::bindDesktopShell, [&owner](const QString& message) {
            links::messageBoxNotifier(owner)(message);
        });
        gallery::Gallery g = gallery::createGallery(shell);
        owner = &g.window->form();
        g.window->start();
        return app.exec();
    } catch (const forms::StartupError& e) {
        std::fprintf(stderr, "copertine: the gallery can't start: %s\n", e.what());
        // The box waits to be dismissed, which nobody can do on the offscreen platform.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::critical(
                nullptr, QStringLiteral("Copertine"),
                QStringLiteral("The gallery can't start:\n\n%1").arg(QString::fromUtf8(e.what())));
        return 2;
    }
}
