// Thousands of random clicks, pointer moves and scroll changes on whatever the gallery window shows,
// driven through the window system, each followed by a comparison of the whole window with a small model
// of what it should show. Every run prints its seed; a failure also prints the last events and how to
// run the same sequence again:
//   COPERTINE_RANDOM_SEED=<seed> gallery_random_events_test

#include "gallery_fixture.h"

#include "gallery/page_tables.h"

#include <QApplication>
#include <QHash>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using forms::CommandButton;
using forms::Control;
using forms::HScrollBar;
using forms::Label;
using forms::PictureBox;
using Screen = GalleryTest::Screen;
using namespace gallery::colours;

namespace {

constexpr int EventsPerRun = 10000;
constexpr auto TimeCap = std::chrono::seconds(60);
constexpr std::uint64_t DefaultSeed = 13012006;
constexpr int LastPage = gallery::PageCount - 1;
constexpr std::size_t LogLength = 20;

// An edition selector as the model sees it.
struct Group {
    const char* labels;
    int page; // page number
    bool pointing;
    std::vector<const char*> panels; // the panel each label shows, by label index ("name(i)" or "name")
    int chosenAtStart;
    // What the start state holds beyond its choice, until the first click on the group: a second panel
    // shown under the chosen one, or a label with a text colour of its own.
    int extraPanel = -1;
    int oddLabel = -1;
    std::uint32_t oddFore = 0;
};

const Group groups[] = {
    {"kova", 1, false, {"tordel(0)", "tordel(1)"}, 0, -1, 1, 0x00404040},
    {"VL", 2, false, {"VALP(0)", "VALP(1)", "VALP(2)", "VALP(3)"}, 0, 1},
    {"dnlab",
     4,
     false,
     {"din(0)", "din(1)", "din(2)", "din(3)", "din(4)", "din(5)", "din(6)", "din(7)"},
     0,
     6},
    {"pilo", 7, false, {"brask(0)", "brask(1)", "brask(2)"}, 0},
    {"TZ", 8, false, {"tan(0)", "tan(1)", "tan(2)"}, 0},
    {"inn", 11, false, {"osgar(1)", "osgar(0)"}, 1},
    {"yes", 15, false, {"yesK(0)", "yesK(1)", "yesK(2)"}, 0},
    {"dorn", 9, true, {"dornel2", "dornel1"}, 1},
    {"ban", 12, true, {"bam2", "bam1"}, 0},
    {"SOU", 19, true, {"Frame5", "Frame6"}, 0},
    {"KLEV", 23, true, {"KLEVg1", "KLEVg2"}, 0},
};

int groupNamed(const QString& labels) {
    for (std::size_t g = 0; g < std::size(groups); ++g)
        if (labels == QLatin1String(groups[g].labels))
            return int(g);
    return -1;
}

// The sides of a sleeve, in the order a flip button steps through them.
struct Side {
    const char* caption;
    std::uint32_t colour;
};
const Side sides[] = {{"FRONT", Yellow}, {"BACK", Green}, {"INSIDE", Cyan}};

constexpr int TwoSidedViewers = 22;
constexpr int ThreeSidedViewers = 4;

const char* screenName(Screen s) {
    switch (s) {
    case Screen::Intro:
        return "intro";
    case Screen::Title:
        return "title";
    case Screen::Info:
        return "info";
    case Screen::Gallery:
        return "gallery";
    case Screen::Other:
        break;
    }
    return "no screen (a mix of shown and hidden screens)";
}

// What the window should show. Each event updates it from the control it reaches and nothing else.
struct Model {
    Screen screen = Screen::Intro;
    int page = 0; // the scroll value: the index of the page on view
    std::vector<int> chosen;
    std::vector<bool> startLook; // the group still shows what its start state holds beyond its choice
    std::array<int, TwoSidedViewers> twoSided{};
    std::array<int, ThreeSidedViewers> threeSided{};
    bool hover = false; // the info button shows its hover picture

    Model() {
        for (const Group& g : groups) {
            chosen.push_back(g.chosenAtStart);
            startLook.push_back(true);
        }
    }

    void scrollBy(int steps) { page = std::clamp(page + steps, 0, LastPage); }

    void pointerMovedOver(const Control* c) {
        if (!c)
            return;
        const int g = groupNamed(c->name());
        if (c->name() == "Command2")
            hover = true;
        else if (c->name() == "Picture32")
            hover = false;
        else if (g >= 0 && groups[g].pointing)
            chosen[std::size_t(g)] = c->index();
    }

    // A click on the control; on the scroll bar, the part of it under the pointer decides.
    void clicked(const Control* c, QStyle::SubControl part) {
        if (!c)
            return;
        const QString& n = c->name();
        const int g = groupNamed(n);
        if (n == "Label11" || n == "Label4" || n == "CommandButton1") {
            screen = Screen::Title;
        } else if (n == "Label111") {
            screen = Screen::Intro;
        } else if (n == "Command6") {
            screen = Screen::Gallery;
        } else if (n == "Command2") {
            screen = Screen::Info;
            hover = false;
        } else if (n == "pulsante") {
            auto& side = twoSided.at(std::size_t(c->index()));
            side = (side + 1) % 2;
        } else if (n == "pulsanteBIS") {
            auto& side = threeSided.at(std::size_t(c->index()));
            side = (side + 1) % 3;
        } else if (n == "hscroll1") {
            if (part == QStyle::SC_ScrollBarSubLine || part == QStyle::SC_ScrollBarSubPage)
                scrollBy(-1);
            else if (part == QStyle::SC_ScrollBarAddLine || part == QStyle::SC_ScrollBarAddPage)
                scrollBy(1);
        } else if (g >= 0 && !groups[g].pointing) {
            chosen[std::size_t(g)] = c->index();
            startLook[std::size_t(g)] = false;
        }
    }

    // A key on the scroll bar, which holds the focus.
    void keyPressed(Qt::Key key) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_PageUp:
            scrollBy(-1);
            break;
        case Qt::Key_Right:
        case Qt::Key_PageDown:
            scrollBy(1);
            break;
        case Qt::Key_Home:
            page = 0;
            break;
        case Qt::Key_End:
            page = LastPage;
            break;
        default:
            break;
        }
    }
};

const char* partName(QStyle::SubControl part) {
    switch (part) {
    case QStyle::SC_ScrollBarSubLine:
        return "left arrow";
    case QStyle::SC_ScrollBarAddLine:
        return "right arrow";
    case QStyle::SC_ScrollBarSubPage:
        return "track left of the thumb";
    case QStyle::SC_ScrollBarAddPage:
        return "track right of the thumb";
    case QStyle::SC_ScrollBarSlider:
        return "thumb";
    default:
        return "edge";
    }
}

const char* keyName(Qt::Key key) {
    switch (key) {
    case Qt::Key_Left:
        return "Left";
    case Qt::Key_Right:
        return "Right";
    case Qt::Key_PageUp:
        return "PageUp";
    case Qt::Key_PageDown:
        return "PageDown";
    case Qt::Key_Home:
        return "Home";
    case Qt::Key_End:
        return "End";
    default:
        return "?";
    }
}

std::optional<std::uint64_t> seedFromEnvironment(bool* malformed) {
    const QByteArray text = qgetenv("COPERTINE_RANDOM_SEED").trimmed();
    *malformed = false;
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qulonglong seed = text.toULongLong(&ok);
    if (!ok) {
        *malformed = true;
        return std::nullopt;
    }
    return seed;
}

} // namespace

class RandomEvents : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        for (Control* c : window().controls())
            controlOf_.insert(c->widget(), c);
        bar_ = &control<HScrollBar>("hscroll1");
        for (const Group& g : groups) {
            GroupControls gc;
            for (std::size_t i = 0; i < g.panels.size(); ++i) {
                gc.labels.push_back(&element<Label>(g.labels, std::int16_t(i)));
                gc.panels.push_back(&named(g.panels[i]));
            }
            groupControls_.push_back(gc);
        }
        for (int k = 0; k < TwoSidedViewers; ++k)
            twoSided_.push_back({&element<CommandButton>("pulsante", std::int16_t(k)),
                                 {&element<PictureBox>("fronte", std::int16_t(k)),
                                  &element<PictureBox>("retro", std::int16_t(k))}});
        for (int k = 0; k < ThreeSidedViewers; ++k)
            threeSided_.push_back({&element<CommandButton>("pulsanteBIS", std::int16_t(k)),
                                   {&element<PictureBox>("frontebis", std::int16_t(k)),
                                    &element<PictureBox>("retrobis", std::int16_t(k)),
                                    &element<PictureBox>("inside", std::int16_t(k))}});
    }

    void TearDown() override {
        forms::setErrorReporter({});
        GalleryTest::TearDown();
    }

    void run(std::uint64_t seed) {
        seed_ = seed;
        random_.seed(seed);
        RecordProperty("seed", std::to_string(seed));
        std::printf("random events: seed %llu\n", static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        forms::setErrorReporter([this](const forms::RuntimeError& e) {
            std::fprintf(stderr, "random events: %s at event %d\n%s", e.what(), eventNumber_,
                         report().c_str());
            std::fflush(stderr);
        });

        // Start from a known pointer place, on the intro movie, which plays no part in the model: a move to
        // the place the pointer already has reports nothing.
        testing_support::moveTo(&form(), QPoint(1, 1));
        testing_support::moveTo(&form(), QPoint(0, 0));
        pointer_ = QPoint(0, 0);
        if (!matches())
            return;

        const auto start = std::chrono::steady_clock::now();
        while (eventNumber_ < EventsPerRun && std::chrono::steady_clock::now() - start < TimeCap) {
            ++eventNumber_;
            step();
            if (!matches())
                return;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("random events: seed %llu, %d events in %.1f s%s\n",
                    static_cast<unsigned long long>(seed), eventNumber_, took.count(),
                    eventNumber_ < EventsPerRun ? " (stopped at the time cap)" : "");
        std::fflush(stdout);
    }

private:
    struct GroupControls {
        std::vector<Label*> labels;
        std::vector<Control*> panels;
    };
    struct ViewerControls {
        CommandButton* button;
        std::vector<PictureBox*> pictures; // by side
    };
    // The control that an event at a place reaches, and on the scroll bar the part of it there.
    struct Hit {
        const Control* control = nullptr;
        QStyle::SubControl part = QStyle::SC_None;
    };

    std::uint64_t below(std::uint64_t n) { return random_() % n; }

    // -----------------------------------------------------------------------------------------------------
    // Events

    void step() {
        const auto roll = below(100);
        if (roll < 20 && bar_->isOnView())
            scroll();
        else if (roll < 60)
            clickAt(somewhere());
        else
            moveTo(somewhere());
    }

    // A place on view: mostly inside a control that can be seen, more often one that handles an event than
    // one that doesn't, and now and then anywhere in the window.
    QPoint somewhere() {
        const QRect inWindow = form().rect();
        auto anywhere = [&] {
            return QPoint(int(below(std::uint64_t(inWindow.width()))),
                          int(below(std::uint64_t(inWindow.height()))));
        };
        if (below(5) == 0)
            return anywhere();
        const bool handling = below(4) != 0;
        std::vector<const Control*> onView;
        for (const Control* c : window().controls())
            if (c->isOnView() && (!handling || c->clickHandler || c->mouseMoveHandler || c->changeHandler))
                onView.push_back(c);
        if (onView.empty())
            return anywhere();
        const QWidget* w = onView[below(onView.size())]->widget();
        const QRect area = QRect(testing_support::placeIn(w, QPoint(0, 0)), w->size()).intersected(inWindow);
        if (area.isEmpty())
            return anywhere();
        if (below(4) == 0)
            return area.center();
        return area.topLeft() +
               QPoint(int(below(std::uint64_t(area.width()))), int(below(std::uint64_t(area.height()))));
    }

    // A place in one part of the scroll bar (the thumb if that part has no room).
    QPoint onScrollBar(QStyle::SubControl part) {
        QRect r = bar_->partRect(part);
        if (r.isEmpty())
            r = bar_->partRect(QStyle::SC_ScrollBarSlider);
        const QPoint inside =
            r.topLeft() + QPoint(int(below(std::uint64_t(r.width()))), int(below(std::uint64_t(r.height()))));
        return testing_support::placeIn(bar_, inside);
    }

    // A change through the scroll bar: a click on an arrow, the track or the thumb, or a key while the bar
    // holds the focus (clicked first if it doesn't).
    void scroll() {
        const auto roll = below(100);
        if (roll < 60) {
            static const QStyle::SubControl parts[] = {
                QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage,
                QStyle::SC_ScrollBarSlider};
            clickAt(onScrollBar(parts[below(std::size(parts))]));
            return;
        }
        if (form().focusWidget() != bar_)
            clickAt(onScrollBar(QStyle::SC_ScrollBarSlider));
        static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Left,    Qt::Key_Left, Qt::Key_Right,
                                       Qt::Key_Right,  Qt::Key_Right,   Qt::Key_Home, Qt::Key_End,
                                       Qt::Key_PageUp, Qt::Key_PageDown};
        pressKey(keys[below(std::size(keys))]);
    }

    Hit hitAt(QPoint place) {
        Hit hit;
        const QWidget* w = testing_support::widgetAt(&form(), place);
        while (w && w != &form() && !controlOf_.contains(w))
            w = w->parentWidget();
        hit.control = controlOf_.value(w, nullptr);
        if (hit.control == bar_) {
            hit.part = bar_->partAt(bar_->mapFrom(&form(), place));
        }
        return hit;
    }

    std::string describe(const char* what, QPoint place, const Hit& hit) const {
        std::ostringstream s;
        s << what << " at " << place.x() << "," << place.y() << " on "
          << (hit.control ? hit.control->widget()->objectName().toStdString() : std::string("the window"));
        if (hit.control == bar_)
            s << " (" << partName(hit.part) << ")";
        return s.str();
    }

    void log(const std::string& entry) {
        log_.push_back("#" + std::to_string(eventNumber_) + " " + entry);
        if (log_.size() > LogLength)
            log_.pop_front();
    }

    // A move to a new place is reported to the control there; a move to where the pointer is reports nothing.
    void movePointerInModel(QPoint place, const Hit& hit) {
        if (place != pointer_)
            model_.pointerMovedOver(hit.control);
        pointer_ = place;
    }

    void moveTo(QPoint place) {
        const Hit hit = hitAt(place);
        log(describe("move", place, hit));
        movePointerInModel(place, hit);
        testing_support::moveTo(&form(), place);
    }

    // The pointer moves to the place first, then the left button goes down and up there.
    void clickAt(QPoint place) {
        const Hit hit = hitAt(place);
        log(describe("click", place, hit));
        movePointerInModel(place, hit);
        model_.clicked(hit.control, hit.part);
        testing_support::clickAt(&form(), place);
    }

    void pressKey(Qt::Key key) {
        log(std::string("key ") + keyName(key) + " on hscroll1");
        model_.keyPressed(key);
        QTest::keyClick(form().windowHandle(), key);
        QApplication::processEvents();
    }

    // -----------------------------------------------------------------------------------------------------
    // Checks

    // Whether the window shows what the model holds; a failure tells what differs and how to get there again.
    bool matches() {
        const std::vector<std::string> found = differences();
        if (found.empty())
            return true;
        std::ostringstream s;
        s << "seed " << seed_ << ", after event " << eventNumber_ << ", the window differs from the model:\n";
        for (std::size_t i = 0; i < found.size() && i < 12; ++i)
            s << "  " << found[i] << "\n";
        if (found.size() > 12)
            s << "  and " << found.size() - 12 << " more\n";
        ADD_FAILURE() << s.str() << report();
        return false;
    }

    std::string report() const {
        std::ostringstream s;
        s << "last events:\n";
        for (const std::string& entry : log_)
            s << "  " << entry << "\n";
        s << "run them again with COPERTINE_RANDOM_SEED=" << seed_ << "\n";
        return s.str();
    }

    std::vector<std::string> differences() {
        std::vector<std::string> found;
        auto expect = [&found](bool holds, const auto&... what) {
            if (holds)
                return;
            std::ostringstream s;
            (s << ... << what);
            found.push_back(s.str());
        };
        auto text = [](const QString& s) { return "\"" + s.toStdString() + "\""; };
        const Model& m = model_;
        const bool inGallery = m.screen == Screen::Gallery;

        // The screen, and its top on view.
        expect(screen() == m.screen, "screen: ", screenName(screen()), " instead of ", screenName(m.screen));
        const char* top = m.screen == Screen::Intro   ? "Frame72"
                          : m.screen == Screen::Title ? "Picture32"
                          : m.screen == Screen::Info  ? "Frame4"
                                                      : "Frame1";
        expect(control(top).isOnView(), top, " is not on view on the ", screenName(m.screen), " screen");

        // The page on view, its number and its caption.
        const auto pages = window().array<Control>("F");
        expect(bar_->value() == m.page, "scroll value ", bar_->value(), " instead of ", m.page);
        for (std::int16_t k = 0; k <= LastPage; ++k)
            expect(pages(k).visible() == (k == m.page), "page F(", k, ") ",
                   pages(k).visible() ? "visible" : "hidden", " with the value ", m.page);
        if (inGallery)
            expect(pages(std::int16_t(m.page)).isOnView(), "page F(", m.page, ") is not on view");
        const auto& number = control<Label>("Label2");
        const auto& caption = control<Label>("Label5");
        expect(number.caption() == QString::number(m.page + 1), "page number ", text(number.caption()),
               " instead of ", m.page + 1);
        expect(caption.caption() == gallery::pageCaptions[std::size_t(m.page)], "page caption ",
               text(caption.caption()), " on page ", m.page + 1);
        expect(caption.backColor() == gallery::pageColour(m.page + 1), "page caption colour ", std::hex,
               std::showbase, caption.backColor(), std::dec, std::noshowbase, " on page ", m.page + 1);

        // Every edition selector: one label chosen, its panel shown.
        for (std::size_t g = 0; g < std::size(groups); ++g) {
            const Group& group = groups[g];
            const GroupControls& gc = groupControls_[g];
            const int chosen = m.chosen[g];
            const bool startLook = m.startLook[g];
            for (std::size_t i = 0; i < gc.labels.size(); ++i) {
                const Label& label = *gc.labels[i];
                const bool isChosen = int(i) == chosen;
                const std::uint32_t back = isChosen ? (group.pointing ? Red : Blue) : Grey;
                const std::uint32_t fore = isChosen                                ? Yellow
                                           : startLook && int(i) == group.oddLabel ? group.oddFore
                                                                                   : ButtonText;
                expect(label.backColor() == back && label.foreColor() == fore, group.labels, "(", i,
                       ") colours ", std::hex, std::showbase, label.backColor(), "/", label.foreColor(),
                       " instead of ", back, "/", fore, std::dec, std::noshowbase, " with label ", chosen,
                       " chosen");
                const bool shown = isChosen || (startLook && int(i) == group.extraPanel);
                expect(gc.panels[i]->visible() == shown, group.panels[i], shown ? " hidden" : " visible",
                       " with label ", chosen, " of ", group.labels, " chosen");
            }
            if (inGallery && m.page + 1 == group.page) {
                expect(gc.panels[std::size_t(chosen)]->isOnView(), group.panels[std::size_t(chosen)],
                       " is not on view");
                if (startLook && group.extraPanel >= 0)
                    expect(!gc.panels[std::size_t(group.extraPanel)]->isOnView(),
                           group.panels[std::size_t(group.extraPanel)], " is on view above the chosen panel");
            }
        }

        // Every cover viewer: the side its caption names, on its colour, and no other side.
        auto expectViewer = [&](const ViewerControls& v, int side) {
            const std::string name = v.button->widget()->objectName().toStdString();
            expect(v.button->caption() == sides[side].caption && v.button->backColor() == sides[side].colour,
                   name, " reads ", text(v.button->caption()), " on ", std::hex, std::showbase,
                   v.button->backColor(), std::dec, std::noshowbase, " instead of ", sides[side].caption);
            for (std::size_t p = 0; p < v.pictures.size(); ++p)
                expect(v.pictures[p]->visible() == (int(p) == side), name, ": side ", p,
                       v.pictures[p]->visible() ? " shown" : " hidden", " with ", sides[side].caption);
        };
        for (int k = 0; k < TwoSidedViewers; ++k)
            expectViewer(twoSided_[std::size_t(k)], m.twoSided[std::size_t(k)]);
        for (int k = 0; k < ThreeSidedViewers; ++k)
            expectViewer(threeSided_[std::size_t(k)], m.threeSided[std::size_t(k)]);

        // The info button's picture.
        const qint64 picture = control<CommandButton>("Command2").picture().cacheKey();
        const qint64 hover = control<PictureBox>("mov1").picture().cacheKey();
        const qint64 own = control<PictureBox>("mov2").picture().cacheKey();
        expect(picture == (m.hover ? hover : own), "Command2 shows ",
               picture == hover ? "the hover picture"
               : picture == own ? "its own picture"
                                : "another picture",
               " instead of ", m.hover ? "the hover picture" : "its own picture");

        // No click is under way, so no flag is up.
        for (int k = 0; k < int(form1().flipGuard.size()); ++k) {
            expect(form1().flipGuard(k) == 0, "flipGuard(", k, ") is ", form1().flipGuard(k));
            expect(form1().flipGuardBis(k) == 0, "flipGuardBis(", k, ") is ", form1().flipGuardBis(k));
        }
        return found;
    }

    std::uint64_t seed_ = 0;
    std::mt19937_64 random_;
    Model model_;
    QPoint pointer_;
    int eventNumber_ = 0;
    std::deque<std::string> log_;
    QHash<const QWidget*, const Control*> controlOf_;
    HScrollBar* bar_ = nullptr;
    std::vector<GroupControls> groupControls_;
    std::vector<ViewerControls> twoSided_;
    std::vector<ViewerControls> threeSided_;
};

// The seed from COPERTINE_RANDOM_SEED, or a fixed one.
TEST_F(RandomEvents, KnownSeed) {
    bool malformed = false;
    const std::optional<std::uint64_t> seed = seedFromEnvironment(&malformed);
    ASSERT_FALSE(malformed) << "COPERTINE_RANDOM_SEED must be a whole number, not \""
                            << qgetenv("COPERTINE_RANDOM_SEED").toStdString() << "\"";
    run(seed.value_or(DefaultSeed));
}

// A seed of its own on every run, unless COPERTINE_RANDOM_SEED names one.
TEST_F(RandomEvents, FreshSeed) {
    bool malformed = false;
    if (seedFromEnvironment(&malformed) || malformed)
        GTEST_SKIP() << "COPERTINE_RANDOM_SEED is set: only that seed runs";
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    run(std::uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) % 1000000000u);
}
