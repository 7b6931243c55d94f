// The info screen's hand-offs, clicked through the real window.

#include "gallery_fixture.h"

#include "links/addresses.h"
#include "links/shell.h"

namespace {

// Leaves every field not set here at its ShellCall default. Blanks at the end of the text are
// carried into the bytes, so an expected address has to spell them out.
links::ShellCall handOff(quintptr owner, const QString& file) {
    links::ShellCall call;
    call.owner = owner;
    call.file = file.toLocal8Bit();
    call.showCommand = links::showNormal;
    return call;
}

} // namespace

class LinksTest : public GalleryTest {
protected:
    // enterTitle() starts from the intro, so the base set-up comes first. A fatal assertion here
    // makes GoogleTest skip the test body.
    void SetUp() override {
        GalleryTest::SetUp();
        enterTitle();
        click("Command2");
        ASSERT_EQ(screen(), Screen::Info);
    }
};

TEST_F(LinksTest, EachControlHandsOverItsAddressExactly) {
    EXPECT_TRUE(shellCalls().empty()) << "nothing is bound before the first hand-off";
    click("Command7");
    click("Command8");
    click("Command9");
    click("Picture25");
    // Only the mail hand-off is expected to carry the window as its owner. A zero handle would
    // make it indistinguishable from the three web ones, hence the assertion.
    const quintptr window = nativeHandle();
    ASSERT_NE(window, 0u);
    const std::vector<links::ShellCall> expected{
        handOff(0, "http://dovalune.example.com "),
        handOff(0, "http://copertine.example.org "),
        handOff(0, "http://www.example.net/"),
        handOff(window, "mailto:autore@example.com"),
    };
    EXPECT_EQ(shellCalls(), expected);
    EXPECT_EQ(screen(), Screen::Info) << "the info screen stays on view";
}

TEST_F(LinksTest, EveryClickHandsOverAgain) {
    click("Command7");
    click("Command7");
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(shellCalls().size(), 2u);
    EXPECT_EQ(shellCalls()[0], shellCalls()[1]);
    EXPECT_EQ(form1().GoURL(links::webAddress3), links::resultStarted)
        << "the shell's result comes back unchanged";
}
