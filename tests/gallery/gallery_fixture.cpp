/*
 * Runs the real gallery window for each test and drives it with simulated mouse and keyboard
 * input, while a recording shell collects the calls made to it. Tests move forward through the
 * navigation helpers, which check the screen they reach by looking at which of three controls are
 * visible.
 */
#include "gallery_fixture.h"

#include <QApplication>
#include <QTest>

using testing_support::centreOf;

void GalleryTest::SetUpTestSuite() {
    // The test framework calls this once per suite, but the application must be prepared only once
    // per process, so the flag outlives the suite.
    static bool prepared = false;
    if (!prepared) {
        gallery::prepareApplication();
        prepared = true;
    }
}

void GalleryTest::SetUp() {
    shell_ = std::make_unique<links::ShellBinding>(
        [this] {
            auto shell = std::make_unique<links::RecordingShell>();
            // The binding takes ownership of the shell; this plain pointer is kept only to read
            // the recorded calls, and is valid as long as the binding keeps that shell.
            recording_ = shell.get();
            return shell;
        },
        [](const QString&) {});
    gallery_ = gallery::createGallery(*shell_);
    window().start();
    testing_support::showAndWait(&form());
}

void GalleryTest::TearDown() {
    // The form goes before the window, and both go while shell_, which the gallery was created
    // with, still exists.
    gallery_.form1.reset();
    gallery_.window.reset();
}

void GalleryTest::clickWidget(const QWidget& w) {
    testing_support::clickAt(&form(), centreOf(&w));
}
void GalleryTest::pointAtWidget(const QWidget& w) {
    testing_support::moveTo(&form(), centreOf(&w));
}

void GalleryTest::click(const QString& name) {
    clickWidget(*control(name).widget());
}
void GalleryTest::click(const QString& name, std::int16_t index) {
    clickWidget(*element(name, index).widget());
}
void GalleryTest::pointAt(const QString& name) {
    pointAtWidget(*control(name).widget());
}
void GalleryTest::pointAt(const QString& name, std::int16_t index) {
    pointAtWidget(*element(name, index).widget());
}

// Accepts both plain names and array elements: "F(8)" splits at the parenthesis into name "F" and
// index 8, after the closing one is chopped off.
forms::Control& GalleryTest::named(const QString& displayName) {
    const qsizetype open = displayName.indexOf('(');
    if (open < 0)
        return control(displayName);
    return element(displayName.left(open), std::int16_t(displayName.mid(open + 1).chopped(1).toInt()));
}

// The intro counts only while the title picture is visible as well. Four of the eight combinations
// have a name; the rest give Other, so a half-finished switch fails the callers' assertions.
GalleryTest::Screen GalleryTest::screen() {
    const bool intro = control("Frame72").visible();
    const bool title = control("Picture32").visible();
    const bool info = control("Frame4").visible();
    if (intro && title && !info)
        return Screen::Intro;
    if (!intro && title && !info)
        return Screen::Title;
    if (!intro && !title && info)
        return Screen::Info;
    if (!intro && !title && !info)
        return Screen::Gallery;
    return Screen::Other;
}

void GalleryTest::enterTitle() {
    if (screen() == Screen::Intro)
        click("Label11");
    ASSERT_EQ(screen(), Screen::Title);
}

void GalleryTest::enterGallery() {
    enterTitle();
    click("Command6");
    ASSERT_EQ(screen(), Screen::Gallery);
}

// Pages count from 1 and the bar from 0, so page 5 is value 4, four Right presses from the start.
// The limit of 64 steps ends the loop if the bar stops responding, and the assertion then reports
// it.
void GalleryTest::goToPage(int pageNumber) {
    auto& bar = control<forms::HScrollBar>("hscroll1");
    bar.setFocus();
    // Step with the arrow keys, as a person holding the focus on the strip would.
    for (int step = 0; step < 64 && bar.value() + 1 != pageNumber; ++step)
        QTest::keyClick(&bar, bar.value() + 1 < pageNumber ? Qt::Key_Right : Qt::Key_Left);
    ASSERT_EQ(bar.value() + 1, pageNumber);
    QApplication::processEvents();
}

const std::vector<links::ShellCall>& GalleryTest::shellCalls() const {
    // Gives the returned reference something lasting to refer to when no shell has been created
    // yet.
    static const std::vector<links::ShellCall> none;
    return recording_ ? recording_->calls() : none;
}
