#pragma once

#include "description.h"

#include <QByteArray>
#include <QFont>

namespace forms {

// Registers an embedded font file to stand in for a face the description names but the desktop may lack.
// Every use of the face then gets the embedded font at the given weight, whatever the record's bold flag
// says (a face with a single weight). Returns false if the font file can't be read.
bool registerSubstituteFont(const QString& face, const QByteArray& fontFile, QFont::Weight weight);

// The font to paint a record's text with. Sizes are in pixels at 96 dots an inch (points x 4/3), so that
// texts fit their twip-sized controls on every desktop.
QFont toQFont(const Font& font);

} // namespace forms
