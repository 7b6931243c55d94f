#pragma once

#include "links/shell_binding.h"

class QWidget;

namespace links {

// A notifier that shows the message in a warning box over parent (which may be null). The
// box is window-modal and does not block: the call returns at once and the box deletes
// itself when closed.
ShellBinding::Notifier messageBoxNotifier(QWidget* parent);

} // namespace links
