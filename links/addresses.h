#pragma once

#include <QString>

namespace links {

// The addresses behind the info screen's links. The two trailing blanks are part of the
// stored texts and are handed over as they are.
inline const QString webAddress1 = QStringLiteral("http://dovalune.example.com ");
inline const QString webAddress2 = QStringLiteral("http://copertine.example.org ");
inline const QString webAddress3 = QStringLiteral("http://www.example.net/");
inline const QString contactAddress = QStringLiteral("autore@example.com");

} // namespace links
