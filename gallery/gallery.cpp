#include "gallery.h"

#include "forms/fonts.h"

#include <QApplication>

namespace gallery {

namespace {
const QString DescriptionPath = QStringLiteral("form1.json");
const QString CaptionFont = QStringLiteral("fonts/NotoSans-Black.ttf");
} // namespace

const forms::AssetSource& assets() {
    static const forms::ResourceAssets resources;
    return resources;
}

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("copertine"));
    QApplication::setApplicationDisplayName(QStringLiteral("Copertine"));
    QApplication::setDesktopFileName(QStringLiteral("copertine"));
    forms::prepareApplication();
    // The captions' face has a single, black weight; the embedded font of the same build stands in for it.
    if (!forms::registerSubstituteFont(QStringLiteral("Arial Black"), assets().read(CaptionFont),
                                       QFont::Black))
        throw forms::StartupError("the embedded font " + CaptionFont.toStdString() + " can't be read");
}

Gallery createGallery(links::ShellBinding& shell) {
    Gallery g;
    g.window = forms::Window::load(assets().read(DescriptionPath), assets());
    g.form1 = std::make_unique<Form1>(*g.window, shell);
    return g;
}

} // namespace gallery
