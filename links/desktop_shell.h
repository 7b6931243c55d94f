#pragma once

#include "links/shell.h"

#include <QString>

#include <memory>

namespace links {

// Opens addresses with the desktop's opener (xdg-open). The opener is started directly with
// the address as its one argument, never through a command shell, and detached: the caller
// does not wait for it. Owner window, verb, parameters, directory and show command are the
// opener's own affair and are not passed on.
class DesktopShell : public Shell {
public:
    explicit DesktopShell(QString openerPath);

    // resultStarted when the opener was started, errorFileNotFound when it could not be.
    int32_t execute(quintptr owner, const char* verb, const char* file, const char* parameters,
                    const char* directory, int32_t showCommand) override;

    const QString& openerPath() const { return openerPath_; }

private:
    QString openerPath_;
};

// Finds xdg-open on PATH; null when there is none. Usable as a ShellBinding factory.
std::unique_ptr<Shell> bindDesktopShell();

} // namespace links
