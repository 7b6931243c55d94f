// Invariants of the gallery's window description that catch data-entry faults, and the state Load
// leaves behind.

#include "gallery_fixture.h"

#include "gallery/page_tables.h"

#include <QRegularExpression>

using forms::ControlClass;
using forms::ControlRecord;

namespace {

// Flattens the record tree into a list so that the tests can loop over it and use continue or
// assertions freely. The pointers refer to the records themselves, so the list is usable only
// while the description it came from is alive.
std::vector<const ControlRecord*> allRecords(const ControlRecord& root) {
    std::vector<const ControlRecord*> list;
    forms::forEachRecord(root, [&](const ControlRecord& r) { list.push_back(&r); });
    return list;
}

} // namespace

// Counts the records in one pass and compares the totals with fixed numbers, so adding, removing
// or retyping a control means updating them here. The totals support each other: the eight class
// counts add up to 243, and taking away the 6 images, which must have no tab index, leaves the 237
// tabbed controls.
TEST_F(GalleryTest, TalliesOfTheDescription) {
    std::map<ControlClass, int> classes;
    int handCursor = 0, handWithPointer = 0, pointerWithoutCursor = 0;
    std::set<int> tabs;
    int tabbed = 0;
    for (const ControlRecord* r : allRecords(window().description())) {
        if (r->cls == ControlClass::Form)
            continue;
        ++classes[r->cls];
        // The icon and the pointer value 99 are stored separately, so both mismatches are counted.
        // Of the 59 records with an icon, 51 also have 99, which leaves 8 with another pointer
        // value; 20 more have 99 but no icon.
        if (r->mouseIcon) {
            ++handCursor;
            handWithPointer += r->mousePointer == 99 ? 1 : 0;
        } else if (r->mousePointer == 99) {
            ++pointerWithoutCursor;
        }
        if (r->tabIndex) {
            ++tabbed;
            tabs.insert(*r->tabIndex);
        }
        if (r->cls == ControlClass::Image) {
            EXPECT_FALSE(r->tabIndex) << qPrintable(r->path);
        }
    }
    EXPECT_EQ(classes[ControlClass::Frame], 66);
    EXPECT_EQ(classes[ControlClass::PictureBox], 92);
    EXPECT_EQ(classes[ControlClass::Image], 6);
    EXPECT_EQ(classes[ControlClass::Label], 44);
    EXPECT_EQ(classes[ControlClass::CommandButton], 32);
    EXPECT_EQ(classes[ControlClass::TextBox], 1);
    EXPECT_EQ(classes[ControlClass::HScrollBar], 1);
    EXPECT_EQ(classes[ControlClass::Movie], 1);
    EXPECT_EQ(handCursor, 59);
    EXPECT_EQ(handWithPointer, 51);
    EXPECT_EQ(pointerWithoutCursor, 20);
    EXPECT_EQ(tabbed, 237);
    // As many distinct values as tabbed records means no duplicates. With a lowest value of 0 and
    // a highest of 236, the 237 values must also be free of gaps.
    EXPECT_EQ(tabs.size(), 237u);
    EXPECT_EQ(*tabs.begin(), 0);
    EXPECT_EQ(*tabs.rbegin(), 236);
}

TEST_F(GalleryTest, PicturesFitTheirControls) {
    for (forms::Control* c : window().controls()) {
        if (auto* box = dynamic_cast<forms::PictureBox*>(c);
            box && box->autoSize() && !box->picture().isNull()) {
            // A border takes one pixel on each side, hence two per dimension: a bordered box
            // around a 100 by 80 picture must measure 102 by 82.
            const int b = box->hasBorder() ? 2 : 0;
            EXPECT_EQ(box->size(), box->picture().size() + QSize(b, b)) << qPrintable(c->path());
        }
    }
    // The stored sizes agree with the pictures: the boxes did not have to grow or shrink.
    for (const ControlRecord* r : allRecords(window().description())) {
        if (!r->autoSize || !r->picture)
            continue;
        // Elements of a control array share one name, so a record with an index has to be looked
        // up through the array; the others are found by name alone.
        auto* c = r->index ? &window().array<forms::Control>(r->name)(*r->index)
                           : &window().control<forms::Control>(r->name);
        EXPECT_EQ(c->widget()->size(),
                  QSize(forms::pixels(r->place.width()), forms::pixels(r->place.height())))
            << qPrintable(r->path);
    }
}

TEST_F(GalleryTest, ViewersStayInsideTheirContainersAndApart) {
    struct Kind {
        const char* button;
        std::vector<const char*> pictures;
        int count;
    };
    const Kind kinds[] = {{"pulsante", {"fronte", "retro"}, 22},
                          {"pulsanteBIS", {"frontebis", "retrobis", "inside"}, 4}};
    // Holds 82 entries: 22 viewers of three controls and 4 viewers of four. The id is the button's
    // name and index, such as pulsante(3), and it ties a button to its pictures in the checks
    // below.
    std::vector<std::pair<QString, QWidget*>> parts; // viewer id, control
    for (const Kind& k : kinds)
        for (std::int16_t i = 0; i < k.count; ++i) {
            const QString id = QString("%1(%2)").arg(k.button).arg(i);
            parts.emplace_back(id, element(k.button, i).widget());
            for (const char* p : k.pictures)
                parts.emplace_back(id, element(p, i).widget());
        }
    for (const auto& [id, w] : parts) {
        // A widget's geometry is relative to its parent, so it is compared with the parent's own
        // rectangle, which starts at 0,0.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << qPrintable(id) << " " << qPrintable(w->objectName());
        for (const auto& [otherId, other] : parts) {
            // Parts of the same viewer are left out because they may cover each other. Geometries
            // are comparable only under a common parent, so parts in different containers are
            // skipped as well.
            if (otherId != id && other->parentWidget() == w->parentWidget()) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << qPrintable(w->objectName()) << " overlaps " << qPrintable(other->objectName());
            }
        }
        // A viewer's controls share one container.
        const QWidget* first = nullptr;
        for (const auto& [sameId, same] : parts)
            if (sameId == id) {
                if (!first)
                    first = same->parentWidget();
                EXPECT_EQ(same->parentWidget(), first) << qPrintable(same->objectName());
            }
    }
}

// Each list names panels that take turns in the same place. The first panel sets the expected
// geometry, and the rest must match it to the pixel, or the layout would jump when one replaces
// another.
TEST_F(GalleryTest, PanelsOfOneGroupLieExactlyOnEachOther) {
    const std::vector<std::vector<QString>> groups{
        {"tordel(0)", "tordel(1)"},
        {"VALP(0)", "VALP(1)", "VALP(2)", "VALP(3)"},
        {"din(0)", "din(1)", "din(2)", "din(3)", "din(4)", "din(5)", "din(6)", "din(7)"},
        {"brask(0)", "brask(1)", "brask(2)"},
        {"tan(0)", "tan(1)", "tan(2)"},
        {"yesK(0)", "yesK(1)", "yesK(2)"},
        {"dornel1", "dornel2"},
        {"bam1", "bam2"},
        {"Frame5", "Frame6"}};
    for (const auto& group : groups) {
        QRect first;
        for (const QString& name : group) {
            QWidget* w = form().findChild<QWidget*>(name);
            // Stops the test on a misspelt or missing name, since the lines below dereference the
            // pointer.
            ASSERT_TRUE(w) << qPrintable(name);
            if (first.isNull())
                first = w->geometry();
            EXPECT_EQ(w->geometry(), first) << qPrintable(name);
            // QRect::bottom() is top plus height minus one, so a panel flush with the lower edge
            // of a parent 400 pixels high reports 399.
            EXPECT_EQ(w->geometry().bottom(), w->parentWidget()->height() - 1) << qPrintable(name);
        }
    }
}

TEST_F(GalleryTest, PointersAfterLoad) {
    const QStringList ordinary{"Picture32", "F(8)",   "gg1(0)", "gg1(1)", "gg1(2)",
                               "gg1(3)",    "gg1(4)", "Image3", "Image5", "Image7"};
    for (const ControlRecord* r : allRecords(window().description())) {
        if (r->cls == ControlClass::Form)
            continue;
        QWidget* w = form().findChild<QWidget*>(r->displayName());
        ASSERT_TRUE(w) << qPrintable(r->path);
        const bool reacts = r->handles(forms::Event::Click) || r->handles(forms::Event::MouseMove) ||
                            r->handles(forms::Event::Change);
        // The list of exceptions is consulted first, so a control named there must keep the arrow
        // even if it handles an event. Controls that are neither listed nor reacting are not
        // checked.
        if (ordinary.contains(r->displayName()))
            EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor) << qPrintable(r->path);
        else if (reacts) {
            EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor) << qPrintable(r->path);
            // The hot spot tells the expected cursor from other bitmap cursors, which share the
            // same shape value.
            EXPECT_EQ(w->cursor().hotSpot(), QPoint(12, 1)) << qPrintable(r->path);
        }
    }
}

TEST_F(GalleryTest, LoadLeavesTheStartState) {
    // Equal cache keys mean that both controls hold the same pixmap data, which is stricter than
    // two pictures that merely look alike.
    EXPECT_EQ(control<forms::PictureBox>("mov2").picture().cacheKey(),
              control<forms::CommandButton>("Command2").picture().cacheKey());
    EXPECT_FALSE(control<forms::PictureBox>("mov1").picture().isNull());
    EXPECT_EQ(form1().loopCounter, 21);
    for (int k = 0; k < 25; ++k) {
        EXPECT_EQ(form1().flipGuard(k), 0);
        EXPECT_EQ(form1().flipGuardBis(k), 0);
    }
    const auto buttons = window().array<forms::CommandButton>("pulsante");
    // The bound is inclusive: indexes 0 to 21 cover the 22 viewers of this array.
    for (std::int16_t k = 0; k <= 21; ++k) {
        EXPECT_TRUE(buttons(k).mouseIcon().has_value()) << k;
        EXPECT_EQ(buttons(k).caption(), "FRONT");
        EXPECT_EQ(buttons(k).backColor(), gallery::colours::Yellow);
    }
    EXPECT_FALSE(control("Frame4").visible());
    EXPECT_EQ(control<forms::Label>("Label5").caption(), gallery::pageCaptions[0]);
}

// Pins the captions to literal text, so a changed site name has to be changed here too.
TEST_F(GalleryTest, WebButtonsNameTheirSites) {
    const std::pair<const char*, const char*> buttons[] = {{"Command7", "DOVALUNE.EXAMPLE.COM"},
                                                           {"Command8", "COPERTINE.EXAMPLE.ORG"},
                                                           {"Command9", "WWW.EXAMPLE.NET"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(control<forms::CommandButton>(name).caption(), caption);
    EXPECT_EQ(element("G", 1).widget()->toolTip().isEmpty(), true);
    EXPECT_EQ(control("Picture16").widget()->toolTip(), "IMMAGINE PRESA DA DOVALUNE.EXAMPLE.COM");
}
