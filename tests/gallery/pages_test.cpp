// The page strip: every scroll value shows one page, its number and its coloured caption.

#include "gallery_fixture.h"

#include "gallery/page_tables.h"

#include <QRegularExpression>
#include <QStyle>

using forms::Frame;
using forms::HScrollBar;
using forms::Label;
using testing_support::clickAt;

namespace {

// The place of the scroll bar's right arrow, in window coordinates.
QPoint rightArrow(HScrollBar& bar) {
    // partRect() answers in the bar's own coordinates, while clickAt() on the form needs window
    // ones.
    return bar.mapTo(bar.window(), bar.partRect(QStyle::SC_ScrollBarAddLine).center());
}

} // namespace

// The parameter is the zero-based scroll value; the page number is one higher.
class EveryPage : public GalleryTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryPage, ShowsOnePageWithItsNumberCaptionAndColour) {
    const int value = GetParam();
    enterGallery();
    auto& bar = control<HScrollBar>("hscroll1");
    // One arrow click per step: value 4 takes four clicks and should end on element F(4) with "5"
    // in Label2. Value 0 takes none and checks the page as first shown.
    for (int i = 0; i < value; ++i)
        clickAt(&form(), rightArrow(bar));
    ASSERT_EQ(bar.value(), value);

    const auto pages = window().array<Frame>("F");
    for (std::int16_t k = 0; k < gallery::PageCount; ++k)
        EXPECT_EQ(pages(k).visible(), k == value) << "page element " << k;
    // visible() is compared for each element above; seen() also needs every container up to the
    // window to be shown.
    EXPECT_TRUE(seen(pages(std::int16_t(value))));
    EXPECT_EQ(control<Label>("Label2").caption(), QString::number(value + 1));
    EXPECT_EQ(control<Label>("Label5").caption(), gallery::pageCaptions[std::size_t(value)]);
    EXPECT_EQ(control<Label>("Label5").backColor(), gallery::pageColour(value + 1));
    EXPECT_EQ(control<Label>("Label5").foreColor(), 0x00FFFFFFu);
    // With value 0 nothing has scrolled, so the counter is checked only after at least one change.
    if (value > 0) {
        EXPECT_EQ(form1().loopCounter, 33);
    }
}

// Range() leaves out its end, so the last value is PageCount - 1.
INSTANTIATE_TEST_SUITE_P(Pages, EveryPage, ::testing::Range(0, gallery::PageCount),
                         [](const auto& info) { return "Value" + std::to_string(info.param); });

TEST(PageTables, CaptionsAndColoursFollowTheirRules) {
    using namespace gallery;
    // The table is indexed from zero: these are pages 5 and 6, and the equal entries below are
    // pages 25 to 27.
    EXPECT_EQ(pageCaptions[4], pageCaptions[5]);
    EXPECT_TRUE(pageCaptions[4].contains("--"));
    EXPECT_EQ(pageCaptions[24], pageCaptions[25]);
    EXPECT_EQ(pageCaptions[25], pageCaptions[26]);
    EXPECT_EQ(pageCaptions[32], "  COPERTINE VARIE");
    for (int row : {8, 32})
        EXPECT_TRUE(pageCaptions[std::size_t(row - 1)].endsWith(QLatin1String(" ")) &&
                    !pageCaptions[std::size_t(row - 1)].endsWith(QLatin1String("  ")))
            << "row " << row << " ends in one blank";
    // Two blanks, four digits, a colon, one blank, then text. Row 33 is left out because its
    // caption, checked above, has no number.
    const QRegularExpression form(QStringLiteral("^  \\d{4}: \\S"));
    for (int row = 1; row <= 32; ++row)
        EXPECT_TRUE(form.match(pageCaptions[std::size_t(row - 1)]).hasMatch()) << "row " << row;

    // Lists only the exceptions: page 2 is absent, so the loop expects Red for it.
    const std::map<int, std::uint32_t> notRed{
        {1, colours::Blue},    {15, colours::Magenta},   {19, colours::Orange},
        {20, colours::Orange}, {22, colours::DarkGreen}, {23, colours::Blue},
        {24, colours::Blue},   {32, colours::Blue},      {33, colours::Black}};
    for (int p = 1; p <= PageCount; ++p)
        EXPECT_EQ(pageColour(p), notRed.count(p) ? notRed.at(p) : colours::Red) << "page " << p;
}

// Runs without entering the gallery, so it compares the controls' own properties and doesn't ask
// whether they can be seen.
TEST_F(GalleryTest, StartStateIsPageOneAndAgreesWithTheTables) {
    EXPECT_EQ(control<HScrollBar>("hscroll1").value(), 0);
    EXPECT_EQ(control<Label>("Label2").caption(), "1");
    EXPECT_EQ(control<Label>("Label5").caption(), gallery::pageCaptions[0]);
    EXPECT_EQ(control<Label>("Label5").backColor(), gallery::pageColour(1));
    const auto pages = window().array<Frame>("F");
    for (std::int16_t k = 0; k < gallery::PageCount; ++k)
        EXPECT_EQ(pages(k).visible(), k == 0);
}

TEST_F(GalleryTest, SteppingBackAndForthLeavesExactlyOnePage) {
    enterGallery();
    const auto pages = window().array<Frame>("F");
    // Mixes single steps back and forth (5 to 4, 1 to 2) with long jumps both ways (11 to 33, 33
    // to 1).
    for (int target : {5, 4, 12, 11, 33, 1, 2}) {
        goToPage(target);
        int visible = 0;
        for (std::int16_t k = 0; k < gallery::PageCount; ++k)
            visible += pages(k).visible() ? 1 : 0;
        // The count catches a page left showing after a move; the next check makes sure the one
        // shown is the target, such as F(4) for page 5.
        EXPECT_EQ(visible, 1);
        EXPECT_TRUE(pages(std::int16_t(target - 1)).visible());
    }
}

TEST_F(GalleryTest, AHiddenPageKeepsItsState) {
    enterGallery();
    goToPage(5);
    click("pulsante", 20);
    // Confirms the flip before leaving the page; otherwise the checks after the return would say
    // nothing about kept state.
    ASSERT_EQ(element<forms::CommandButton>("pulsante", 20).caption(), "BACK");
    goToPage(6);
    goToPage(5);
    EXPECT_EQ(element<forms::CommandButton>("pulsante", 20).caption(), "BACK");
    EXPECT_TRUE(seen(element("retro", 20)));
    EXPECT_FALSE(seen(element("fronte", 20)));
}
