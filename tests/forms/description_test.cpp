// The description loader: the message it gives for each kind of malformed description, and the record
// paths it gives the controls of a well-formed one.

#include "fixtures.h"

#include "forms/description.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <string>

namespace {

using forms_test::formWith;

// The last two would be found by a source that reads files: the loader itself keeps to the assets folder.
const QSet<QString> knownAssets{"pictures/cover.png", "cursors/hand.cur",      "icons/form.png",
                                "movies/intro.swf",   "../pictures/cover.png", "/pictures/cover.png"};

// The asset source here only answers whether a path is known, so these tests need no files. Since
// knownAssets also answers yes to "../pictures/cover.png" and "/pictures/cover.png", a rejection
// of those two has to come from the loader's own check of the path.
forms::ParseResult parse(const QByteArray& json) {
    return forms::parseDescription(json, [](const QString& path) { return knownAssets.contains(path); });
}

// A frame F(2) holding the given records.
QString frameHolding(const QString& children) {
    // The children go in as raw text between the brackets, so several records must be separated by
    // commas. The frame has an index, which makes its path "Form1/F(2)" and not "Form1/F".
    return QStringLiteral(R"({"name": "F", "index": 2, "class": "Frame", "place": [0, 0, 3000, 3000],
                               "children": [%1]})")
        .arg(children);
}

// A picture box box(3) inside the frame F(2), with further fields.
QByteArray boxInFrame(const QString& fields) {
    // The further fields stand directly after the place array, so the text must begin with its own
    // comma, as in ", \"stretch\": true". The record's path is "Form1/F(2)/box(3)", which is what
    // the rows built on it expect.
    return formWith(frameHolding(
        QStringLiteral(R"({"name": "box", "index": 3, "class": "PictureBox", "place": [0, 0, 300, 300] %1})")
            .arg(fields)));
}

// A label lbl on the window, with further fields.
QByteArray label(const QString& fields) {
    // As in boxInFrame, the fields must begin with a comma. The label has no index and no
    // container but the window, so its path is "Form1/lbl".
    return formWith(
        QStringLiteral(R"({"name": "lbl", "class": "Label", "place": [0, 0, 300, 300] %1})").arg(fields));
}

// One malformed description and the two things its message must tell. The name becomes part of the
// test's name, so it has to be unique in the table and made of letters and digits.
struct MalformedCase {
    std::string name;
    QByteArray json;
    QString path;  // the record the message must name
    // A field inside a nested object is written with a dot, as in "font.face" or "scroll.value".
    QString field; // the field it must name
};

// GoogleTest finds this by the type of its argument and prints the row's name in place of the
// bytes of the struct.
void PrintTo(const MalformedCase& row, std::ostream* out) {
    *out << row.name;
}

class MalformedDescription : public ::testing::TestWithParam<MalformedCase> {};

// Runs once per row. It checks where the message points and which field it blames, and leaves the
// rest of the wording free to change.
TEST_P(MalformedDescription, IsRejectedWithTheRecordPathAndTheField) {
    const MalformedCase& row = GetParam();
    const forms::ParseResult result = parse(row.json);
    // A fatal check, because the checks of the text below mean something only once the description
    // has been refused.
    ASSERT_FALSE(result.window.has_value()) << "the description loads";
    // For the expected record "Form1/F(2)", a message that begins "Form1/F(2)/box(3)" also starts
    // with that path. What is left, "/box(3)", is a slash followed by a letter, and that makes the
    // check fail.
    const QString& message = result.error;
    // The message begins with the record's own path, not the path of a record inside it.
    EXPECT_TRUE(message.startsWith(row.path) &&
                !message.mid(row.path.size()).contains(QRegularExpression(QStringLiteral("^/[A-Za-z]"))))
        << "message: " << message.toStdString() << "\nexpected the record " << row.path.toStdString();
    // The quotation marks belong to the search, so the field must be named by itself: a longer
    // field name that merely contains "place" would not count.
    EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(row.field)))
        << "message: " << message.toStdString() << "\nexpected the field " << row.field.toStdString();
}

// Some rows expect a path that is not obvious. A record without a name has no path of its own, so
// MissingName expects its container "Form1/F(2)". Where two records clash, the later one is named.
// Index 3 of "box" clashes although one element lies in the frame and the other on the window, so
// indices are unique across the window; the same holds for tabIndex 1. Index 32768 is one more
// than the largest 16-bit value, 32767. Scroll value 11 is one above its max of 10.
INSTANTIATE_TEST_SUITE_P(
    Loader, MalformedDescription,
    ::testing::Values(
        MalformedCase{
            "UnknownClass",
            formWith(frameHolding(R"({"name": "box", "index": 3, "class": "Panel", "place": [0, 0, 1, 1]})")),
            "Form1/F(2)/box(3)", "class"},
        MalformedCase{"WindowOfAnotherClass",
                      R"({"name": "Form1", "class": "Frame", "place": [0, 0, 15, 15]})", "Form1", "class"},
        MalformedCase{"UnknownField", label(R"(, "capton": "x")"), "Form1/lbl", "capton"},
        MalformedCase{"FieldOfAnotherClass", boxInFrame(R"(, "stretch": true)"), "Form1/F(2)/box(3)",
                      "stretch"},
        MalformedCase{"ChildrenInALabel", label(R"(, "children": [])"), "Form1/lbl", "children"},
        MalformedCase{"MissingPlace", formWith(R"({"name": "lbl", "class": "Label"})"), "Form1/lbl", "place"},
        MalformedCase{"MissingClass", formWith(R"({"name": "lbl", "place": [0, 0, 1, 1]})"), "Form1/lbl",
                      "class"},
        MalformedCase{"MissingName", formWith(frameHolding(R"({"class": "Label", "place": [0, 0, 1, 1]})")),
                      "Form1/F(2)", "name"},
        MalformedCase{"MissingClientSize", R"({"name": "Form1", "class": "Form"})", "Form1", "clientSize"},
        MalformedCase{"MissingMovieSettings",
                      formWith(R"({"name": "mov", "class": "ShockwaveFlashObjectsCtl.ShockwaveFlash",
                                   "place": [0, 0, 1, 1]})"),
                      "Form1/mov", "ocx"},
        MalformedCase{"VisibleNotABoolean", boxInFrame(R"(, "visible": "yes")"), "Form1/F(2)/box(3)",
                      "visible"},
        MalformedCase{"PlaceOfThreeNumbers",
                      formWith(R"({"name": "lbl", "class": "Label", "place": [0, 0, 1]})"), "Form1/lbl",
                      "place"},
        MalformedCase{"CaptionNotAText", label(R"(, "caption": 12)"), "Form1/lbl", "caption"},
        MalformedCase{"IndexNotWhole",
                      formWith(R"({"name": "box", "index": 1.5, "class": "Label", "place": [0, 0, 1, 1]})"),
                      "Form1/box", "index"},
        MalformedCase{"IndexBeyond16Bits",
                      formWith(R"({"name": "box", "index": 32768, "class": "Label", "place": [0, 0, 1, 1]})"),
                      "Form1/box", "index"},
        MalformedCase{"BorderStyleOutOfChoice", label(R"(, "borderStyle": 2)"), "Form1/lbl", "borderStyle"},
        MalformedCase{"FontWithoutFace", label(R"(, "font": {"size": 9})"), "Form1/lbl", "font.face"},
        MalformedCase{"ScrollValueOutsideRange",
                      formWith(R"({"name": "hs", "class": "HScrollBar", "place": [0, 0, 1, 1],
                                   "scroll": {"min": 0, "max": 10, "value": 11}})"),
                      "Form1/hs", "scroll.value"},
        MalformedCase{"DuplicateName", formWith(R"({"name": "lbl", "class": "Label", "place": [0, 0, 1, 1]},
                                  {"name": "lbl", "class": "Label", "place": [0, 0, 1, 1]})"),
                      "Form1/lbl", "name"},
        MalformedCase{
            "DuplicateIndexInAnotherContainer",
            formWith(frameHolding(R"({"name": "box", "index": 3, "class": "Label", "place": [0, 0, 1, 1]})") +
                     R"(, {"name": "box", "index": 3, "class": "Label", "place": [0, 0, 1, 1]})"),
            "Form1/box(3)", "index"},
        MalformedCase{"ArrayNameReusedAsSingleControl",
                      formWith(R"({"name": "box", "index": 0, "class": "Label", "place": [0, 0, 1, 1]},
                                  {"name": "box", "class": "Label", "place": [0, 0, 1, 1]})"),
                      "Form1/box", "name"},
        MalformedCase{"SingleNameReusedAsArray",
                      formWith(R"({"name": "box", "class": "Label", "place": [0, 0, 1, 1]},
                                  {"name": "box", "index": 1, "class": "Label", "place": [0, 0, 1, 1]})"),
                      "Form1/box(1)", "index"},
        MalformedCase{"ArrayElementsOfDifferentClasses",
                      formWith(R"({"name": "box", "index": 0, "class": "PictureBox", "place": [0, 0, 1, 1]},
                                  {"name": "box", "index": 1, "class": "Label", "place": [0, 0, 1, 1]})"),
                      "Form1/box(1)", "class"},
        MalformedCase{"PictureNotAmongAssets", boxInFrame(R"(, "picture": "pictures/missing.png")"),
                      "Form1/F(2)/box(3)", "picture"},
        MalformedCase{"PictureOutsideTheAssetsFolder", boxInFrame(R"(, "picture": "../pictures/cover.png")"),
                      "Form1/F(2)/box(3)", "picture"},
        MalformedCase{"PictureByAbsolutePath", boxInFrame(R"(, "picture": "/pictures/cover.png")"),
                      "Form1/F(2)/box(3)", "picture"},
        MalformedCase{"CursorNotAmongAssets",
                      label(R"(, "mousePointer": 99, "mouseIcon": "cursors/arrow.cur")"), "Form1/lbl",
                      "mouseIcon"},
        MalformedCase{"IconNotAmongAssets", formWith("", R"("icon": "icons/missing.png",)"), "Form1", "icon"},
        MalformedCase{"MovieNotAmongAssets",
                      formWith(R"({"name": "mov", "class": "ShockwaveFlashObjectsCtl.ShockwaveFlash",
                                   "place": [0, 0, 1, 1], "ocx": {"movie": "movies/missing.swf"}})"),
                      "Form1/mov", "ocx.movie"},
        MalformedCase{
            "TabPositionUsedTwice",
            formWith(frameHolding(R"({"name": "b1", "class": "CommandButton", "place": [0, 0, 1, 1],
                                                "tabIndex": 1})") +
                     R"(, {"name": "hs", "class": "HScrollBar", "place": [0, 0, 1, 1], "tabIndex": 1})"),
            "Form1/hs", "tabIndex"},
        MalformedCase{"TabPositionOnAnImage",
                      formWith(R"({"name": "img", "class": "Image", "place": [0, 0, 1, 1], "tabIndex": 0})"),
                      "Form1/img", "tabIndex"},
        MalformedCase{"ClickOnAScrollBar",
                      formWith(R"({"name": "hs", "class": "HScrollBar", "place": [0, 0, 1, 1],
                                   "events": ["Click"]})"),
                      "Form1/hs", "events"},
        MalformedCase{"ChangeOnALabel", label(R"(, "events": ["Click", "Change"])"), "Form1/lbl", "events"},
        MalformedCase{"ClickOnTheWindow", formWith("", R"("events": ["Click"],)"), "Form1", "events"},
        MalformedCase{"LoadOnAPictureBox", boxInFrame(R"(, "events": ["Load"])"), "Form1/F(2)/box(3)",
                      "events"},
        MalformedCase{"UnknownEvent", label(R"(, "events": ["DblClick"])"), "Form1/lbl", "events"},
        MalformedCase{"ColourAsNumber", label(R"(, "backColor": 255)"), "Form1/lbl", "backColor"},
        MalformedCase{"ColourName", label(R"(, "backColor": "red")"), "Form1/lbl", "backColor"},
        MalformedCase{"ColourOfSixDigits", label(R"(, "backColor": "0xFFFFFF")"), "Form1/lbl", "backColor"},
        MalformedCase{"ColourOfNineDigits", label(R"(, "backColor": "0x00FFFFFF0")"), "Form1/lbl",
                      "backColor"},
        MalformedCase{"ColourNotHexadecimal", label(R"(, "foreColor": "0x00GG0000")"), "Form1/lbl",
                      "foreColor"},
        MalformedCase{"ColourWithoutPrefix", label(R"(, "foreColor": "0000FFFFFF")"), "Form1/lbl",
                      "foreColor"},
        MalformedCase{"ColourWithAlphaByte", label(R"(, "backColor": "0x01000000")"), "Form1/lbl",
                      "backColor"},
        MalformedCase{"UnknownSystemColour", label(R"(, "backColor": "0x80000040")"), "Form1/lbl",
                      "backColor"},
        MalformedCase{"SystemColourBeyondItsRange", label(R"(, "backColor": "0x80000105")"), "Form1/lbl",
                      "backColor"},
        // Eight hexadecimal digits after "0x" and nothing else: no sign, blank or second prefix among them.
        MalformedCase{"ColourWithSign", label(R"(, "backColor": "0x+0FFFFFF")"), "Form1/lbl", "backColor"},
        MalformedCase{"ColourWithBlank", label(R"(, "backColor": "0x 0FFFFFF")"), "Form1/lbl", "backColor"},
        MalformedCase{"ColourWithTrailingBlank", label(R"(, "backColor": "0x0FFFFFF ")"), "Form1/lbl",
                      "backColor"},
        MalformedCase{"ColourWithSecondPrefix", label(R"(, "backColor": "0x0x00FFFF")"), "Form1/lbl",
                      "backColor"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// A text that is no description as a whole. There is no record to blame, so the row carries no
// path and no field, unlike MalformedCase.
struct NotADescriptionCase {
    std::string name;
    QByteArray json;
};

void PrintTo(const NotADescriptionCase& row, std::ostream* out) {
    *out << row.name;
}

class NotADescription : public ::testing::TestWithParam<NotADescriptionCase> {};

// The loader must return an error and no window for these texts too. When the text is not even
// JSON, the message must also give the position of the mistake.
TEST_P(NotADescription, IsRejectedWithOneMessage) {
    const forms::ParseResult result = parse(GetParam().json);
    EXPECT_FALSE(result.window.has_value());
    EXPECT_FALSE(result.error.isEmpty());
    // The same bytes go through Qt's parser a second time, only to learn the offset the loader's
    // message should contain.
    QJsonParseError jsonError{};
    (void)QJsonDocument::fromJson(GetParam().json, &jsonError);
    // A row can be valid JSON and still no description: a list holding one good record parses
    // without error, so there is no offset to look for and only the two checks above apply.
    if (jsonError.error != QJsonParseError::NoError) {
        EXPECT_TRUE(result.error.contains(QString::number(jsonError.offset)))
            << "the message does not say where the text goes wrong: " << result.error.toStdString();
    }
}

// Truncated drops the last two characters of a good description, the "]}" that closes the children
// and the window. AListOfRecords puts a good description in brackets, so only the kind of the
// outermost value is wrong.
INSTANTIATE_TEST_SUITE_P(Loader, NotADescription,
                         ::testing::Values(NotADescriptionCase{"Empty", ""},
                                           NotADescriptionCase{"TrailingComma", R"({"name": "Form1",})"},
                                           NotADescriptionCase{"Truncated", formWith("").chopped(2)},
                                           NotADescriptionCase{"UnquotedName", R"({name: "Form1"})"},
                                           NotADescriptionCase{"AListOfRecords", "[" + formWith("") + "]"},
                                           NotADescriptionCase{"AText", R"("Form1")"}),
                         [](const ::testing::TestParamInfo<NotADescriptionCase>& info) {
                             return info.param.name;
                         });

// The counterpart of the rejections: one description that uses pictures, a cursor, an icon, a
// movie and a Load event must load. It also has a negative index and a negative place, which are
// both allowed.
TEST(WellFormedDescription, NamesEveryRecordByItsPathInStackingOrder) {
    // The array "box" is spread over two containers, with elements 14 and 0 in the frame and -3 on
    // the window. Its indices are neither in order nor without gaps, so an order taken from the
    // indices would differ from the order of the records.
    const QByteArray json = formWith(
        frameHolding(R"({"name": "box", "index": 14, "class": "PictureBox", "place": [0, 0, 300, 300],
                         "picture": "pictures/cover.png", "mousePointer": 99, "mouseIcon": "cursors/hand.cur",
                         "children": [{"name": "lbl", "class": "Label", "place": [-150, 0, 30, 30]}]},
                        {"name": "box", "index": 0, "class": "PictureBox", "place": [0, 0, 300, 300]})") +
            R"(, {"name": "box", "index": -3, "class": "PictureBox", "place": [0, 0, 300, 300]},
                 {"name": "mov", "class": "ShockwaveFlashObjectsCtl.ShockwaveFlash", "place": [0, 0, 300, 300],
                  "ocx": {"movie": "movies/intro.swf", "quality": "AutoHigh", "scale": "NoScale"}})",
        R"("icon": "icons/form.png", "events": ["Load"],)");
    const forms::ParseResult result = parse(json);
    // Fatal, because the window is dereferenced below; the loader's message is printed to show
    // what it objected to.
    ASSERT_TRUE(result.window.has_value()) << result.error.toStdString();
    QStringList paths;
    // The walk starts with the window itself and goes through everything a record holds before it
    // moves on to the next sibling.
    forms::forEachRecord(*result.window, [&](const forms::ControlRecord& r) { paths << r.path; });
    // The label inside box(14) therefore comes before box(0), and both come before box(-3), which
    // follows the frame in the text. Sorting by index would put box(0) ahead of box(14) and fail
    // here.
    EXPECT_EQ(paths, QStringList({"Form1", "Form1/F(2)", "Form1/F(2)/box(14)", "Form1/F(2)/box(14)/lbl",
                                  "Form1/F(2)/box(0)", "Form1/box(-3)", "Form1/mov"}));
}

} // namespace
