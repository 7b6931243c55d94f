/*
 * Turns a record's font into a QFont, putting an embedded font in place of each registered face.
 * Registration fills one table shared by the whole process and toQFont looks faces up in it, so a
 * face must be registered before the fonts that use it are made; a QFont made earlier keeps its
 * old family.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QHash>

#include <cmath>

namespace forms {

namespace {
struct Substitute {
    QString family;
    QFont::Weight weight;
};

QHash<QString, Substitute>& substitutes() {
    static QHash<QString, Substitute> table;
    return table;
}
} // namespace

bool registerSubstituteFont(const QString& face, const QByteArray& fontFile, QFont::Weight weight) {
    const int id = QFontDatabase::addApplicationFontFromData(fontFile);
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return false;
    // Asking the weight alone picks the embedded face; looking up its style names would make the font
    // database read every installed font.
    substitutes().insert(face.toLower(), Substitute{families.front(), weight});
    return true;
}

QFont toQFont(const Font& font) {
    QFont result;
    // Both sides lower-case the face, so lookups ignore case.
    const auto it = substitutes().constFind(font.face.toLower());
    if (it != substitutes().constEnd()) {
        result.setFamilies({it->family});
        result.setWeight(it->weight);
        result.setStyle(QFont::StyleNormal);
    } else {
        result.setFamilies({font.face});
        result.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    }
    // Rounds to whole pixels, at least 1: 9.75 points give 13.
    result.setPixelSize(std::max(1, int(std::lround(font.points * 4.0 / 3.0))));
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

} // namespace forms
