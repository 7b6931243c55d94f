/*
 * Opens a file or address by handing it to the desktop's xdg-open program as a separate process.
 */
#include "links/desktop_shell.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <utility>

namespace links {

DesktopShell::DesktopShell(QString openerPath) : openerPath_(std::move(openerPath)) {}

int32_t DesktopShell::execute(quintptr, const char*, const char* file, const char*, const char*, int32_t) {
    if (file == nullptr) {
        return errorFileNotFound;
    }
    const QStringList arguments{QString::fromLocal8Bit(file)};
    // The text travels as one argument, blanks included. Success means only that the opener
    // started, not that it opened the address.
    return QProcess::startDetached(openerPath_, arguments) ? resultStarted : errorFileNotFound;
}

std::unique_ptr<Shell> bindDesktopShell() {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // A null result tells the caller that no opener was found.
    if (opener.isEmpty()) {
        return nullptr;
    }
    return std::make_unique<DesktopShell>(opener);
}

} // namespace links
