#pragma once

#include "links/shell.h"

#include <QString>

#include <functional>
#include <memory>

namespace links {

// Shown when no program to open addresses can be found.
inline const QString noOpenerMessage =
    QStringLiteral("No program to open web or e-mail addresses was found.\n"
                   "Install xdg-utils (it provides xdg-open) to use the links.");

// The shell as the window uses it: the backend is bound on the first hand-off and kept from
// then on. A factory that finds no backend returns null; the hand-off then tells the notifier,
// returns errorNoAssociation, and the next hand-off tries to bind again.
class ShellBinding {
public:
    using Factory = std::function<std::unique_ptr<Shell>()>;
    using Notifier = std::function<void(const QString& message)>;

    ShellBinding(Factory factory, Notifier notifier);

    int32_t execute(quintptr owner, const char* verb, const char* file, const char* parameters,
                    const char* directory, int32_t showCommand);

    bool isBound() const { return shell_ != nullptr; }

private:
    Factory factory_;
    Notifier notifier_;
    std::unique_ptr<Shell> shell_;
};

} // namespace links
