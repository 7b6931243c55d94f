// What goUrl and goMail hand to the shell, checked with a recording shell.

#include "links/addresses.h"
#include "links/hand_offs.h"
#include "links/recording_shell.h"
#include "links/shell_binding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using links::ShellCall;

// A binding whose factory hands out one recording shell and counts how often it is asked.
class RecordingBinding : public ::testing::Test {
protected:
    // Read when the factory builds the shell, so it must be set before the first hand-off; later
    // changes don't reach the shell already built.
    int32_t shellResult = links::resultStarted;
    int factoryCalls = 0;
    bool factoryFindsShell = true;
    // Only looks at the shell, which the binding owns; null until the factory has built one.
    links::RecordingShell* shell = nullptr;
    std::vector<QString> notes;

    // The return type is spelled out because the two returns, nullptr and a unique_ptr to
    // RecordingShell, have different types. The plain pointer is taken before ownership goes over
    // to the binding. The member stands last since its functions use the ones above.
    links::ShellBinding binding{[this]() -> std::unique_ptr<links::Shell> {
                                    ++factoryCalls;
                                    if (!factoryFindsShell) {
                                        return nullptr;
                                    }
                                    auto recording = std::make_unique<links::RecordingShell>(shellResult);
                                    shell = recording.get();
                                    return recording;
                                },
                                [this](const QString& message) { notes.push_back(message); }};

    const std::vector<ShellCall>& calls() const { return shell->calls(); }
};

// The expected record of one hand-off: just owner, file and showNormal are filled in. nullopt
// stands for an argument not given, which isn't the same as an empty text.
ShellCall expectedCall(quintptr owner, const char* file) {
    return {owner, std::nullopt, QByteArray(file), std::nullopt, std::nullopt, links::showNormal};
}

struct HandOffCase {
    std::string name;
    // Takes the binding as an argument because the table is built before the fixture that holds
    // the binding exists.
    std::function<void(links::ShellBinding&)> handOff;
    ShellCall expected;
};

void PrintTo(const HandOffCase& row, std::ostream* out) {
    *out << row.name;
}

class HandOffTexts : public RecordingBinding, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(HandOffTexts, ShellReceivesExactlyOneCallWithTheseArguments) {
    GetParam().handOff(binding);
    // calls() goes through this pointer, so the test must stop here if no shell was built.
    ASSERT_NE(shell, nullptr);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], GetParam().expected);
}

constexpr quintptr windowHandle = 0x5a01;

INSTANTIATE_TEST_SUITE_P(
    Links, HandOffTexts,
    ::testing::Values(
        HandOffCase{"FirstSiteKeepsTrailingBlank", [](auto& b) { links::goUrl(b, links::webAddress1); },
                    expectedCall(0, "http://dovalune.example.com ")},
        HandOffCase{"SecondSiteKeepsTrailingBlank", [](auto& b) { links::goUrl(b, links::webAddress2); },
                    expectedCall(0, "http://copertine.example.org ")},
        HandOffCase{"ThirdSiteEndsInSlash", [](auto& b) { links::goUrl(b, links::webAddress3); },
                    expectedCall(0, "http://www.example.net/")},
        HandOffCase{"UrlIsNeitherTrimmedNorEscaped",
                    [](auto& b) { links::goUrl(b, QStringLiteral("  www.example.net/a b?q=%41&r=\"x\"")); },
                    expectedCall(0, "  www.example.net/a b?q=%41&r=\"x\"")},
        HandOffCase{
            "UrlGoesOverInTheSystemEncoding",
            [](auto& b) { links::goUrl(b, QString::fromUtf8("http://perch\u00e9.example/")); },
            expectedCall(0, QString::fromUtf8("http://perch\u00e9.example/").toLocal8Bit().constData())},
        HandOffCase{"ContactGetsMailtoWithNoSeparatorAndTheOwnerWindow",
                    [](auto& b) { links::goMail(b, windowHandle, links::contactAddress); },
                    expectedCall(windowHandle, "mailto:autore@example.com")},
        HandOffCase{"EmptyMailHandsMailtoAlone", [](auto& b) { links::goMail(b, windowHandle, QString()); },
                    expectedCall(windowHandle, "mailto:")},
        HandOffCase{"MailIsNotTrimmed",
                    [](auto& b) { links::goMail(b, windowHandle, QStringLiteral(" a@example.com ")); },
                    expectedCall(windowHandle, "mailto: a@example.com ")}),
    [](const auto& info) { return info.param.name; });

class UrlResult : public RecordingBinding, public ::testing::WithParamInterface<int32_t> {};

// The same address twice must give two equal calls, so a repeated click isn't swallowed as a
// duplicate.
TEST_P(UrlResult, GoUrlReturnsTheShellsResultUnchangedAndEachClickHandsOverAgain) {
    shellResult = GetParam();
    EXPECT_EQ(links::goUrl(binding, links::webAddress1), GetParam());
    EXPECT_EQ(links::goUrl(binding, links::webAddress1), GetParam());
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0], calls()[1]);
}

// Success, failure codes, zero, a negative number and the largest int32_t: the value is passed on
// as it is, neither limited nor turned into yes or no.
INSTANTIATE_TEST_SUITE_P(Links, UrlResult,
                         ::testing::Values(links::resultStarted, 42, links::errorFileNotFound,
                                           links::errorNoAssociation, 0, -1, INT32_MAX));

TEST_F(RecordingBinding, MailResultIsDroppedAndEachClickHandsOverAgain) {
    shellResult = links::errorNoAssociation;
    links::goMail(binding, windowHandle, links::contactAddress);
    links::goMail(binding, windowHandle, links::contactAddress);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0], calls()[1]);
    // A shell that was found but reports a failure leaves the notifier silent; a message comes
    // when no shell is found.
    EXPECT_TRUE(notes.empty());
}

TEST_F(RecordingBinding, BindsOnFirstHandOffOfEitherKindAndStaysBound) {
    EXPECT_EQ(factoryCalls, 0);
    EXPECT_FALSE(binding.isBound());

    links::goMail(binding, windowHandle, links::contactAddress);
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_TRUE(binding.isBound());

    links::goUrl(binding, links::webAddress2);
    links::goUrl(binding, links::webAddress3);
    links::goMail(binding, windowHandle, links::contactAddress);
    // Four hand-offs by now, one mail, two web and one mail again, yet the factory was asked just
    // once.
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(calls().size(), 4u);
    EXPECT_TRUE(notes.empty());
}

TEST_F(RecordingBinding, MissingShellIsReportedAndEveryLaterClickTriesToBindAgain) {
    factoryFindsShell = false;
    EXPECT_EQ(links::goUrl(binding, links::webAddress1), links::errorNoAssociation);
    links::goMail(binding, windowHandle, links::contactAddress);
    // A factory that returns null isn't remembered, so each of the two calls asked it once.
    EXPECT_EQ(factoryCalls, 2);
    EXPECT_FALSE(binding.isBound());
    EXPECT_EQ(notes, (std::vector<QString>{links::noOpenerMessage, links::noOpenerMessage}));

    factoryFindsShell = true;
    EXPECT_EQ(links::goUrl(binding, links::webAddress3), links::resultStarted);
    EXPECT_EQ(factoryCalls, 3);
    EXPECT_TRUE(binding.isBound());
    // Only the third hand-off arrives; the two that failed aren't kept and sent later.
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], expectedCall(0, "http://www.example.net/"));
    EXPECT_EQ(notes.size(), 2u);
}

TEST(ShellBindingWithoutNotifier, MissingShellStillReturnsAFailure) {
    // Neither a shell nor a notifier: the call has nobody to tell and must still return
    // errorNoAssociation instead of trying to call the empty notifier.
    links::ShellBinding binding([] { return std::unique_ptr<links::Shell>(); }, nullptr);
    EXPECT_EQ(links::goUrl(binding, links::webAddress1), links::errorNoAssociation);
}

} // namespace
