#pragma once

#include "gallery/gallery.h"
#include "links/recording_shell.h"
#include "links/shell_binding.h"
#include "pointer.h"

#include <gtest/gtest.h>

#include <memory>

// The real gallery window, shown, with a recording shell in place of the desktop's, driven through the
// window system at the controls' places.
class GalleryTest : public ::testing::Test {
public:
    // The screens, by what is shown.
    enum class Screen { Intro, Title, Info, Gallery, Other };

protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    forms::Window& window() { return *gallery_.window; }
    gallery::Form1& form1() { return *gallery_.form1; }
    QWidget& form() { return gallery_.window->form(); }
    quintptr nativeHandle() { return gallery_.window->form().handle(); }

    template <class T = forms::Control> T& control(const QString& name) { return window().control<T>(name); }
    template <class T = forms::Control> T& element(const QString& name, std::int16_t index) {
        return window().array<T>(name)(index);
    }

    // A control by the name it shows in messages: "Frame5" or "tordel(1)".
    forms::Control& named(const QString& displayName);

    // A click or a pointer move at the centre of a control, wherever it lies in the window.
    void click(const QString& name);
    void click(const QString& name, std::int16_t index);
    void pointAt(const QString& name);
    void pointAt(const QString& name, std::int16_t index);
    void clickWidget(const QWidget& w);
    void pointAtWidget(const QWidget& w);

    // Whether a control can be seen: it and every container up to the window are shown.
    static bool seen(const forms::Control& c) { return c.widget()->isVisible(); }

    Screen screen();

    // Navigation shortcuts through real clicks.
    void enterTitle();             // from the intro
    void enterGallery();           // from the intro or title screen
    void goToPage(int pageNumber); // in the gallery, through the scroll bar

    const std::vector<links::ShellCall>& shellCalls() const;

private:
    links::RecordingShell* recording_ = nullptr;
    std::unique_ptr<links::ShellBinding> shell_;
    gallery::Gallery gallery_;
};
