/*
 * Turns the JSON description of a window into a tree of control records, or into one message that
 * says where the description is wrong. A static table gives each class its name and the fields it
 * may carry, and one recursive function reads a record, checks it against that table and then
 * descends into its children. The first problem throws, which abandons the whole tree, and the
 * entry point catches it and returns its text. Names and tab positions are collected in the parser
 * as it goes, so they are checked across the entire window rather than within one container. One
 * parser therefore serves one description.
 */
#include "description.h"

#include "colour.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace forms {

namespace {

struct ClassInfo {
    ControlClass cls;
    const char* name;
    // A class accepts "children" only if this is true and its fields list "children" as well, so
    // the two must be changed together.
    bool container;
    // When false, a "tabIndex" is refused even though it is among the common fields.
    bool takesTab;
    QSet<QString> fields; // besides the fields every control has
};

// Being listed here only gets a field past the unknown-field check. parseRecord narrows some of
// them afterwards: the window refuses "place" and "index", and classes without a tab position
// refuse "tabIndex".
const QSet<QString>& commonFields() {
    static const QSet<QString> fields{"name", "index", "class", "place", "visible", "tabIndex", "events"};
    return fields;
}

// Built on first use and never changed, so pointers and references into it stay valid for the rest
// of the program. A new ControlClass needs a row here, or descriptions cannot name it and infoOf
// answers with the first row.
const std::vector<ClassInfo>& classes() {
    static const std::vector<ClassInfo> table{
        {ControlClass::Form,
         "Form",
         true,
         false,
         {"caption", "backColor", "foreColor", "font", "borderStyle", "maxButton", "minButton", "clientSize",
          "icon", "children"}},
        {ControlClass::Frame,
         "Frame",
         true,
         true,
         {"caption", "backColor", "foreColor", "font", "borderStyle", "mousePointer", "mouseIcon", "toolTip",
          "children"}},
        {ControlClass::PictureBox,
         "PictureBox",
         true,
         true,
         {"backColor", "foreColor", "font", "picture", "autoSize", "borderStyle", "mousePointer", "mouseIcon",
          "toolTip", "children"}},
        {ControlClass::Image,
         "Image",
         false,
         false,
         {"picture", "stretch", "borderStyle", "mousePointer", "mouseIcon", "toolTip"}},
        {ControlClass::Label,
         "Label",
         false,
         true,
         {"caption", "backColor", "foreColor", "font", "borderStyle", "alignment", "mousePointer",
          "mouseIcon", "toolTip"}},
        {ControlClass::CommandButton,
         "CommandButton",
         false,
         true,
         {"caption", "backColor", "font", "picture", "style", "mousePointer", "mouseIcon", "toolTip"}},
        {ControlClass::TextBox,
         "TextBox",
         false,
         true,
         {"text", "backColor", "foreColor", "font", "borderStyle", "multiLine", "locked", "mousePointer",
          "mouseIcon", "toolTip"}},
        {ControlClass::HScrollBar,
         "HScrollBar",
         false,
         true,
         {"scroll", "mousePointer", "mouseIcon", "toolTip"}},
        {ControlClass::Movie, "ShockwaveFlashObjectsCtl.ShockwaveFlash", false, true, {"ocx"}},
    };
    return table;
}

// The comparison is exact, including case: "Label" is found, "label" gives null.
const ClassInfo* findClass(const QString& name) {
    for (const auto& info : classes())
        if (name == QLatin1String(info.name))
            return &info;
    return nullptr;
}

const ClassInfo& infoOf(ControlClass cls) {
    for (const auto& info : classes())
        if (info.cls == cls)
            return info;
    // Reached only for a class without a row; the caller then gets the Form entry instead of a
    // dangling reference.
    return classes().front();
}

// The window is at depth 0, so controls down to depth 32 are read and one at depth 33 is refused.
// This bounds the recursion of parseRecord, and with it that of forEachRecord on a parsed tree.
constexpr int MaxDepth = 32;

// Raised inside the parser only; parseDescription turns it into the message of its result.
struct Malformed {
    // The finished sentence, with path and field already worked in; parseDescription hands it on
    // unchanged.
    QString message;
};

// Use a fresh parser for each description: the names and tab positions of an earlier one would be
// reported as duplicates.
class Parser {
public:
    // Only a reference is kept, so the callable must outlive the parser.
    explicit Parser(const AssetExists& assetExists) : assetExists_(assetExists) {}

    ControlRecord parseWindow(const QJsonObject& object) {
        // The class is tested after the whole tree has been read, because parseRecord is the same
        // for all records. An error inside a wrongly classed root is thus reported before the
        // wrong class itself.
        ControlRecord window = parseRecord(object, QString(), 0);
        if (window.cls != ControlClass::Form)
            fail(window.path, "class", "the window's record must be of class Form");
        return window;
    }

private:
    // Never returns, which lets callers use a value straight after their check and lets choice end
    // without a return statement. An empty path stands for the window.
    [[noreturn]] static void fail(const QString& path, const QString& field, const QString& what) {
        QString where = path.isEmpty() ? QStringLiteral("the window") : path;
        if (field.isEmpty())
            throw Malformed{QStringLiteral("%1: %2").arg(where, what)};
        // Passing all three texts in one arg call fills the places in a single pass, so a "%1"
        // inside a name or a message is not taken for a place to fill.
        throw Malformed{QStringLiteral("%1, field \"%2\": %3").arg(where, field, what)};
    }

    // The order matters: name and index first, since they make the path used in later messages,
    // then the class, since it decides which fields are allowed, then the values, and the children
    // last. The depth is that of this record, not of its parent.
    ControlRecord parseRecord(const QJsonObject& o, const QString& parentPath, int depth) {
        if (depth > MaxDepth)
            fail(parentPath, "children", "controls are nested too deeply");

        ControlRecord r;
        // Stands in for the path until the name is known: a nameless child of Main is reported as
        // "Main/?".
        const QString provisional = parentPath.isEmpty() ? QStringLiteral("the window") : parentPath + "/?";
        if (!o.contains("name"))
            fail(provisional, "name", "missing");
        if (!o.value("name").isString() || o.value("name").toString().isEmpty())
            fail(provisional, "name", "must be a non-empty text");
        r.name = o.value("name").toString();
        if (o.contains("index"))
            r.index = int16(o, "index", parentPath + "/" + r.name);
        // The index must be read before this, because displayName includes it. Name Key with index
        // 3 under Main gives "Main/Key(3)"; the window's path is just its own name.
        r.path = parentPath.isEmpty() ? r.displayName() : parentPath + "/" + r.displayName();

        if (!o.contains("class"))
            fail(r.path, "class", "missing");
        if (!o.value("class").isString())
            fail(r.path, "class", "must be a text");
        const ClassInfo* info = findClass(o.value("class").toString());
        if (!info)
            fail(r.path, "class", QStringLiteral("unknown class \"%1\"").arg(o.value("class").toString()));
        r.cls = info->cls;

        // Refusing unknown fields keeps a misspelt one from silently leaving a default in place.
        // It also lets the code below test only whether a field is present, without asking again
        // whether the class may have it.
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!commonFields().contains(it.key()) && !info->fields.contains(it.key()))
                fail(r.path, it.key(), QStringLiteral("unknown field for class %1").arg(info->name));
        }
        if (r.cls == ControlClass::Form && r.index)
            fail(r.path, "index", "the window cannot be an array element");
        if (!info->takesTab && o.contains("tabIndex"))
            fail(r.path, "tabIndex", QStringLiteral("class %1 takes no tab position").arg(info->name));

        if (r.cls == ControlClass::Form) {
            if (o.contains("place"))
                fail(r.path, "place", "the window has a client size, not a place");
            if (!o.contains("clientSize"))
                fail(r.path, "clientSize", "missing");
            const auto size = intList(o, "clientSize", r.path, 2);
            // A window must have an area, while a control below may have zero width or height and
            // may lie at negative coordinates.
            if (size[0] <= 0 || size[1] <= 0)
                fail(r.path, "clientSize", "must be positive");
            r.clientSize = QSize(size[0], size[1]);
        } else {
            if (!o.contains("place"))
                fail(r.path, "place", "missing");
            const auto place = intList(o, "place", r.path, 4);
            if (place[2] < 0 || place[3] < 0)
                fail(r.path, "place", "width and height must not be negative");
            r.place = QRect(place[0], place[1], place[2], place[3]);
        }

        if (o.contains("backColor"))
            r.backColor = colourValue(o, "backColor", r.path);
        if (o.contains("foreColor"))
            r.foreColor = colourValue(o, "foreColor", r.path);
        if (o.contains("font"))
            r.font = font(o, r.path);
        if (o.contains("caption"))
            r.caption = text(o, "caption", r.path);
        if (o.contains("text"))
            r.text = text(o, "text", r.path);
        if (o.contains("toolTip"))
            r.toolTip = text(o, "toolTip", r.path);
        if (o.contains("picture"))
            r.picture = asset(o, "picture", r.path);
        if (o.contains("icon"))
            r.icon = asset(o, "icon", r.path);
        if (o.contains("mouseIcon"))
            r.mouseIcon = asset(o, "mouseIcon", r.path);
        if (o.contains("borderStyle"))
            r.borderStyle = choice(o, "borderStyle", r.path, {0, 1});
        // Flags are set on every record, whatever its class, so a Label also ends up with
        // maxButton true. The last argument is the value used when the field is absent.
        r.autoSize = flag(o, "autoSize", r.path, false);
        r.stretch = flag(o, "stretch", r.path, false);
        r.maxButton = flag(o, "maxButton", r.path, true);
        r.minButton = flag(o, "minButton", r.path, true);
        if (o.contains("alignment"))
            r.alignment = choice(o, "alignment", r.path, {0, 1, 2});
        if (o.contains("style"))
            r.style = choice(o, "style", r.path, {0, 1});
        if (o.contains("mousePointer"))
            r.mousePointer = choice(o, "mousePointer", r.path, {0, 99});
        r.visible = flag(o, "visible", r.path, true);
        if (o.contains("tabIndex")) {
            r.tabIndex = integer(o, "tabIndex", r.path, 0, 32767);
            // Tab positions are unique in the whole window. If a button in one frame has 4, a text
            // box in another frame with 4 is refused, and the message names the button's path.
            if (tabsUsed_.contains(*r.tabIndex))
                fail(r.path, "tabIndex",
                     QStringLiteral("tab position %1 is already used by %2")
                         .arg(*r.tabIndex)
                         .arg(tabsUsed_.value(*r.tabIndex)));
            tabsUsed_.insert(*r.tabIndex, r.path);
        }
        r.multiLine = flag(o, "multiLine", r.path, false);
        r.locked = flag(o, "locked", r.path, false);
        if (o.contains("scroll"))
            r.scroll = scroll(o, r.path);
        if (r.cls == ControlClass::Movie) {
            // Only this class lists "ocx" among its fields, so for the others the field has
            // already been refused as unknown.
            if (!o.contains("ocx"))
                fail(r.path, "ocx", "missing: the movie control needs its settings");
            r.movie = movie(o, r.path);
        }
        if (o.contains("events"))
            r.events = events(o, r.path, r.cls);

        // Registers this record before its children are read, so a child that reuses its parent's
        // name is the one reported.
        checkName(r);

        if (o.contains("children")) {
            if (!info->container)
                fail(r.path, "children", QStringLiteral("class %1 holds no controls").arg(info->name));
            const QJsonValue value = o.value("children");
            if (!value.isArray())
                fail(r.path, "children", "must be a list of records");
            const QJsonArray list = value.toArray();
            r.children.reserve(std::size_t(list.size()));
            for (const auto& child : list) {
                if (!child.isObject())
                    fail(r.path, "children", "every child must be a record");
                // The same parser reads the children, so they share its name and tab tables. They
                // are stored in the order of the JSON list.
                r.children.push_back(parseRecord(child.toObject(), r.path, depth + 1));
            }
        }
        return r;
    }

    // A name belongs either to one control without an index or to a control array whose elements
    // share a class and have distinct indices. The first use decides which. After Key with index
    // 0, a Key without an index is told that every element needs one; after a plain Key, a Key
    // with index 1 is told that the name is taken.
    void checkName(const ControlRecord& r) {
        auto it = names_.find(r.name);
        if (it == names_.end()) {
            names_.insert(r.name, NameUse{r.cls, r.index.has_value(), {}});
            // Both branches must leave the iterator on the entry, because the index check below
            // uses it.
            it = names_.find(r.name);
        } else {
            if (it->isArray != r.index.has_value())
                fail(r.path, r.index ? "index" : "name",
                     it->isArray ? QStringLiteral("\"%1\" is a control array: every element needs an index")
                                       .arg(r.name)
                                 : QStringLiteral("the name \"%1\" is already used").arg(r.name));
            // The test above has established that both uses are of the same kind, so without an
            // index this is a second plain control of that name.
            if (!r.index)
                fail(r.path, "name", QStringLiteral("the name \"%1\" is already used").arg(r.name));
            if (it->cls != r.cls)
                fail(r.path, "class",
                     QStringLiteral("the elements of \"%1\" must all be of class %2")
                         .arg(r.name, infoOf(it->cls).name));
        }
        if (r.index) {
            if (it->indices.contains(*r.index))
                fail(r.path, "index",
                     QStringLiteral("%1 already has an element %2").arg(r.name).arg(*r.index));
            it->indices.insert(*r.index);
        }
    }

    // Returns exactly count numbers or fails, so callers may index the result without checking its
    // size.
    static std::vector<int> intList(const QJsonObject& o, const char* field, const QString& path, int count) {
        const QJsonValue value = o.value(field);
        if (!value.isArray() || value.toArray().size() != count)
            fail(path, field, QStringLiteral("must be a list of %1 whole numbers").arg(count));
        std::vector<int> result;
        for (const auto& item : value.toArray())
            result.push_back(wholeNumber(item, field, path, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
        return result;
    }

    // JSON numbers arrive as doubles, so 3.0 is accepted as 3 and 3.5 is refused. An absent field
    // is not a number either and fails the first test. The bounds must themselves fit in an int.
    static int wholeNumber(const QJsonValue& value, const QString& field, const QString& path, long long min,
                           long long max) {
        if (!value.isDouble())
            fail(path, field, "must be a whole number");
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::floor(d) != d)
            fail(path, field, "must be a whole number");
        // Has to come before the cast: converting a double that does not fit in an int is
        // undefined behaviour.
        if (d < double(min) || d > double(max))
            fail(path, field, QStringLiteral("must lie between %1 and %2").arg(min).arg(max));
        return int(d);
    }

    static int integer(const QJsonObject& o, const char* field, const QString& path, int min, int max) {
        return wholeNumber(o.value(field), field, path, min, max);
    }

    static std::int16_t int16(const QJsonObject& o, const char* field, const QString& path) {
        return std::int16_t(integer(o, field, path, -32768, 32767));
    }

    static int choice(const QJsonObject& o, const char* field, const QString& path,
                      std::initializer_list<int> allowed) {
        // Read with the full range of int, so that an unlisted number gets the message with the
        // allowed values: a mousePointer of 5 yields "must be one of 0, 99".
        const int value =
            integer(o, field, path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        for (int a : allowed)
            if (a == value)
                return value;
        QStringList names;
        for (int a : allowed)
            names << QString::number(a);
        fail(path, field, QStringLiteral("must be one of %1").arg(names.join(", ")));
    }

    // Only an absent field gives the fallback. A field that is present must hold a JSON boolean;
    // 0, 1 and null are refused.
    static bool flag(const QJsonObject& o, const char* field, const QString& path, bool fallback) {
        if (!o.contains(field))
            return fallback;
        if (!o.value(field).isBool())
            fail(path, field, "must be true or false");
        return o.value(field).toBool();
    }

    // An empty text is accepted; callers that need content check for it themselves.
    static QString text(const QJsonObject& o, const char* field, const QString& path) {
        if (!o.value(field).isString())
            fail(path, field, "must be a text");
        return o.value(field).toString();
    }

    QString asset(const QJsonObject& o, const char* field, const QString& path) const {
        const QString name = text(o, field, path);
        // The form of the name is tested first, so assetExists_ is never asked about an empty
        // name, one starting with a slash or one containing "..". The last test looks for two dots
        // anywhere, which also rules out "a..b.png".
        if (name.isEmpty() || name.startsWith('/') || name.contains(QLatin1String("..")) ||
            !assetExists_(name))
            fail(path, field, QStringLiteral("\"%1\" is not among the assets").arg(name));
        return name;
    }

    static std::uint32_t colourValue(const QJsonObject& o, const char* field, const QString& path) {
        const QJsonValue value = o.value(field);
        const QString s = value.toString();
        // The digits are checked one by one because toUInt in base 16 accepts a prefix of its own:
        // "0x0x0000FF" has ten characters and would otherwise pass as 255. The std::min keeps the
        // start of the scan inside a text shorter than two characters, which the length test then
        // refuses.
        const bool hexDigits =
            std::all_of(s.begin() + std::min<qsizetype>(2, s.size()), s.end(), [](QChar ch) {
                return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
            });
        const std::uint32_t c = s.mid(2).toUInt(nullptr, 16);
        if (!value.isString() || s.size() != 10 || !s.startsWith(QLatin1String("0x")) || !hexDigits)
            fail(path, field, "must be a colour written \"0xAABBGGRR\" (8 hexadecimal digits)");
        // Eight hexadecimal digits are not enough; the value must also be one that the colour code
        // recognises. The red byte is the lowest, so "0x000000FF" is pure red.
        if (!colour::isValid(c))
            fail(path, field, QStringLiteral("%1 is neither 0x00BBGGRR nor a known system colour").arg(s));
        return c;
    }

    // Face and size are required, bold is false when absent. The size need not be whole: 8.25 is
    // accepted, 0 is not, and 1000 is the largest.
    static Font font(const QJsonObject& o, const QString& path) {
        const QJsonValue value = o.value("font");
        if (!value.isObject())
            fail(path, "font", "must be a record with face, size and bold");
        const QJsonObject f = value.toObject();
        for (auto it = f.begin(); it != f.end(); ++it)
            if (it.key() != "face" && it.key() != "size" && it.key() != "bold")
                fail(path, "font." + it.key(), "unknown field");
        Font result;
        if (!f.value("face").isString() || f.value("face").toString().isEmpty())
            fail(path, "font.face", "must be a non-empty text");
        result.face = f.value("face").toString();
        if (!f.value("size").isDouble() || !(f.value("size").toDouble() > 0) ||
            f.value("size").toDouble() > 1000)
            fail(path, "font.size", "must be a size in points between 0 and 1000");
        result.points = f.value("size").toDouble();
        result.bold = flag(f, "bold", path, false);
        return result;
    }

    // Each of the five settings may be left out and then keeps the default of ScrollRange. The
    // limits are those of a signed 16-bit number, the type in which HScrollBar hands out its value
    // and maximum.
    static ScrollRange scroll(const QJsonObject& o, const QString& path) {
        const QJsonValue value = o.value("scroll");
        if (!value.isObject())
            fail(path, "scroll", "must be a record with min, max, smallChange, largeChange and value");
        const QJsonObject s = value.toObject();
        ScrollRange r;
        for (auto it = s.begin(); it != s.end(); ++it) {
            const QString field = "scroll." + it.key();
            const int v = wholeNumber(it.value(), field, path, -32768, 32767);
            if (it.key() == "min")
                r.min = v;
            else if (it.key() == "max")
                r.max = v;
            else if (it.key() == "smallChange")
                r.smallChange = v;
            else if (it.key() == "largeChange")
                r.largeChange = v;
            else if (it.key() == "value")
                r.value = v;
            else
                fail(path, field, "unknown field");
        }
        // The checks wait until the loop is done, since they compare settings with one another and
        // with defaults that a later key could still replace.
        if (r.smallChange < 1 || r.largeChange < 1)
            fail(path, "scroll", "both steps must be at least 1");
        // The range may run backwards: with min 100 and max 0, a value of 40 is accepted, which is
        // why the smaller and larger ends are worked out first.
        if (r.value < std::min(r.min, r.max) || r.value > std::max(r.min, r.max))
            fail(path, "scroll.value", "must lie between min and max");
        return r;
    }

    MovieSettings movie(const QJsonObject& o, const QString& path) const {
        const QJsonValue value = o.value("ocx");
        if (!value.isObject())
            fail(path, "ocx", "must be a record of the control's own settings");
        const QJsonObject s = value.toObject();
        static const QSet<QString> known{"movie",   "playing", "loop", "windowMode",
                                         "quality", "scale",   "menu"};
        for (auto it = s.begin(); it != s.end(); ++it)
            if (!known.contains(it.key()))
                fail(path, "ocx." + it.key(), "unknown setting");
        // Field names in messages carry the "ocx." they stand under.
        QJsonObject named;
        // The helpers use one string both to look up a field and to name it in a message, so the
        // settings are copied under prefixed keys. Lookups below must therefore use "ocx.loop",
        // not "loop".
        for (auto it = s.begin(); it != s.end(); ++it)
            named.insert("ocx." + it.key(), it.value());
        MovieSettings m;
        if (!named.contains("ocx.movie"))
            fail(path, "ocx.movie", "missing");
        m.movie = asset(named, "ocx.movie", path);
        m.playing = flag(named, "ocx.playing", path, true);
        m.loop = flag(named, "ocx.loop", path, true);
        m.menu = flag(named, "ocx.menu", path, true);
        // Returns the setting if it is one of the allowed words, matched with case, and the
        // fallback if it is absent. The calls below pass the member's own initial value as
        // fallback, so the defaults stay with MovieSettings.
        auto oneOf = [&](const char* field, const QStringList& allowed, const QString& fallback) {
            const QString key = QStringLiteral("ocx.") + field;
            if (!named.contains(key))
                return fallback;
            // The temporary byte array lives until the end of this statement, so the pointer is
            // valid throughout the call but must not be kept.
            const QString v = text(named, key.toLatin1().constData(), path);
            if (!allowed.contains(v))
                fail(path, key, "must be one of " + allowed.join(", "));
            return v;
        };
        m.windowMode = oneOf("windowMode", {"Window", "Opaque", "Transparent"}, m.windowMode);
        m.quality = oneOf("quality", {"Low", "Medium", "High", "AutoLow", "AutoHigh", "Best"}, m.quality);
        m.scale = oneOf("scale", {"ShowAll", "NoBorder", "ExactFit", "NoScale"}, m.scale);
        return m;
    }

    // Collects the names into a set of bits. An empty list gives 0, and a name given twice changes
    // nothing, since its bit is merely set again.
    static unsigned events(const QJsonObject& o, const QString& path, ControlClass cls) {
        const QJsonValue value = o.value("events");
        if (!value.isArray())
            fail(path, "events", "must be a list of event names");
        unsigned set = 0;
        for (const auto& item : value.toArray()) {
            const QString name = item.toString();
            unsigned bit = 0;
            // A new Event has to be added to this list as well as to eventName, or descriptions
            // cannot use it. Zero means that nothing matched, so no Event may have the value 0.
            for (Event e : {Event::Load, Event::Click, Event::MouseMove, Event::Change})
                if (item.isString() && name == eventName(e))
                    bit = unsigned(e);
            if (!bit)
                fail(path, "events", QStringLiteral("unknown event \"%1\"").arg(name));
            if (!(eventsRaisedBy(cls) & bit))
                fail(path, "events",
                     QStringLiteral("class %1 raises no %2 event").arg(infoOf(cls).name, name));
            set |= bit;
        }
        return set;
    }

    // What the first control with a name settled for later ones: its class and whether the name is
    // an array. The indices stay empty for a plain control.
    struct NameUse {
        ControlClass cls;
        bool isArray;
        QSet<std::int16_t> indices;
    };

    const AssetExists& assetExists_;
    // Keyed by the bare name without index or path, so that all elements of an array meet in one
    // entry.
    QHash<QString, NameUse> names_;
    // From tab position to the path of the control that took it, which the duplicate message
    // quotes.
    QHash<int, QString> tabsUsed_;
};

} // namespace

QString className(ControlClass cls) {
    return QLatin1String(infoOf(cls).name);
}

// The parser compares against these texts, so changing one changes what descriptions must write.
QString eventName(Event event) {
    switch (event) {
    case Event::Load:
        return QStringLiteral("Load");
    case Event::Click:
        return QStringLiteral("Click");
    case Event::MouseMove:
        return QStringLiteral("MouseMove");
    case Event::Change:
        return QStringLiteral("Change");
    }
    // Reached only for a value outside the enumeration. Leaving out a default case lets compilers
    // warn when a new event is not handled.
    return QString();
}

// The events a description may bind for a class, as a set of bits; the parser refuses others. A
// TextBox may have Click, MouseMove and Change, the window only Load, and a Movie none, so its
// list can only be empty.
unsigned eventsRaisedBy(ControlClass cls) {
    const unsigned pointer = unsigned(Event::Click) | unsigned(Event::MouseMove);
    switch (cls) {
    case ControlClass::Form:
        return unsigned(Event::Load);
    case ControlClass::Frame:
    case ControlClass::Image:
    case ControlClass::PictureBox:
    case ControlClass::Label:
    case ControlClass::CommandButton:
        return pointer;
    case ControlClass::TextBox:
        return pointer | unsigned(Event::Change);
    case ControlClass::HScrollBar:
        return unsigned(Event::Change);
    case ControlClass::Movie:
        return 0;
    }
    return 0;
}

QString ControlRecord::displayName() const {
    // The test is whether there is an index, not whether it is nonzero: element 0 of Key is shown
    // as "Key(0)".
    return index ? QStringLiteral("%1(%2)").arg(name).arg(*index) : name;
}

// The result holds either a record and an empty message, or no record and a message. Broken JSON
// and a root that is not an object are turned away before a parser is made.
ParseResult parseDescription(const QByteArray& json, const AssetExists& assetExists) {
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("the description is not valid JSON at byte %1: %2")
                                  .arg(parseError.offset)
                                  .arg(parseError.errorString())};
    if (!doc.isObject())
        return {std::nullopt, QStringLiteral("the description must hold one record, the window's")};
    try {
        Parser parser(assetExists);
        return {parser.parseWindow(doc.object()), QString()};
    } catch (const Malformed& m) {
        return {std::nullopt, m.message};
    }
}

// Visits a record before its children and siblings in list order, so a visitor that builds
// something per record finds the parent's already made.
void forEachRecord(const ControlRecord& root, const std::function<void(const ControlRecord&)>& visit) {
    visit(root);
    for (const auto& child : root.children)
        forEachRecord(child, visit);
}

} // namespace forms
