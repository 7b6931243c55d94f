#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace forms {

enum class ControlClass { Form, Frame, PictureBox, Image, Label, CommandButton, TextBox, HScrollBar, Movie };

// The class name a description uses for each class ("Frame", "ShockwaveFlashObjectsCtl.ShockwaveFlash").
QString className(ControlClass cls);

enum class Event : unsigned { Load = 1, Click = 2, MouseMove = 4, Change = 8 };
QString eventName(Event event);

struct Font {
    QString face;
    double points = 9.75;
    bool bold = false;
};

struct ScrollRange {
    int min = 0;
    int max = 32767;
    int smallChange = 1;
    int largeChange = 1;
    int value = 0;
};

// The movie control's own settings.
struct MovieSettings {
    QString movie;
    bool playing = true;
    bool loop = true;
    QString windowMode = QStringLiteral("Window");
    QString quality = QStringLiteral("High");
    QString scale = QStringLiteral("ShowAll");
    bool menu = true;
};

// One control of the window, as the description stores it. Settings the record does not store are left
// empty here; the class defaults apply when the control is built.
struct ControlRecord {
    QString name;
    std::optional<std::int16_t> index;
    ControlClass cls = ControlClass::Frame;
    QString path; // names and indices from the window down, for messages: "Form1/F(3)/din(0)"

    QRect place;      // twips, from the container's inner top-left corner
    QSize clientSize; // the form only, twips
    std::optional<std::uint32_t> backColor;
    std::optional<std::uint32_t> foreColor;
    std::optional<Font> font;
    std::optional<QString> caption;
    std::optional<QString> text;
    std::optional<QString> toolTip;
    std::optional<QString> picture;
    std::optional<QString> icon;
    std::optional<QString> mouseIcon;
    std::optional<int> borderStyle;
    bool autoSize = false;
    bool stretch = false;
    bool maxButton = true;
    bool minButton = true;
    int alignment = 0;
    int style = 0;
    int mousePointer = 0;
    bool visible = true;
    std::optional<int> tabIndex;
    bool multiLine = false;
    bool locked = false;
    ScrollRange scroll;
    std::optional<MovieSettings> movie;
    unsigned events = 0; // a set of Event bits
    std::vector<ControlRecord> children;

    bool handles(Event e) const { return (events & unsigned(e)) != 0; }
    QString displayName() const; // "F(3)" or "Label11"
};

// Tells whether an asset (a path relative to the assets folder) exists.
using AssetExists = std::function<bool(const QString& path)>;

struct ParseResult {
    std::optional<ControlRecord> window;
    QString error; // one message naming the record and the field; empty on success
};

// Reads and checks a window description. It never throws; a malformed description yields one message.
ParseResult parseDescription(const QByteArray& json, const AssetExists& assetExists);

// The events each class raises.
unsigned eventsRaisedBy(ControlClass cls);

// Every record of the tree, the window first, children in stacking order.
void forEachRecord(const ControlRecord& root, const std::function<void(const ControlRecord&)>& visit);

} // namespace forms
