#pragma once

#include "links/shell_binding.h"

#include <QString>

#include <cstdint>

namespace links {

// Put in front of an e-mail address to make a "mailto:" address of it.
inline const QString mailtoPrefix = QStringLiteral("mailto:");

// Hands a web address to the shell, with no owner window, and returns the shell's result
// unchanged. The address goes over exactly as given, in the system's 8-bit encoding.
int32_t goUrl(ShellBinding& shell, QString destUrl);

// Hands "mailto:" followed directly by destMail to the shell, owned by the window whose
// native handle is ownerHandle. The shell's result is dropped.
void goMail(ShellBinding& shell, quintptr ownerHandle, const QString& destMail);

} // namespace links
