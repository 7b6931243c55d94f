#include "fonts.h"

#include <QFontDatabase>
#include <QHash>

#include <cmath>

namespace forms {

namespace {
struct Substitute {
    QString family;
    QString style;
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
    const QString family = families.front();
    QString style;
    for (const QString& s : QFontDatabase::styles(family))
        if (QFontDatabase::weight(family, s) == weight && !QFontDatabase::italic(family, s))
            style = s;
    substitutes().insert(face.toLower(), Substitute{family, style, weight});
    return true;
}

QFont toQFont(const Font& font) {
    QFont result;
    const auto it = substitutes().constFind(font.face.toLower());
    if (it != substitutes().constEnd()) {
        result.setFamilies({it->family});
        result.setWeight(it->weight);
        if (!it->style.isEmpty())
            result.setStyleName(it->style);
    } else {
        result.setFamilies({font.face});
        result.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    }
    result.setPixelSize(std::max(1, int(std::lround(font.points * 4.0 / 3.0))));
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

} // namespace forms
