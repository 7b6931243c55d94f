// The run time's errors and conversions: each failing operation raises its own error number, and an error
// raised inside a handler ends the program with its message.

#include "forms/runtime.h"
#include "forms/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// An operation that must raise a run-time error, and the number it must carry. Both tests below
// run the same operation, first called directly and then through dispatch.
struct FailingOperation {
    std::string name;
    std::function<void()> operation;
    int number;
};

void PrintTo(const FailingOperation& row, std::ostream* out) {
    *out << row.name;
}

// An array whose elements have the indices 0, 3 and 14.
forms::ControlArray<int> sparseArray() {
    // The array is given the addresses of these numbers, so they are static and outlive this call.
    static int elements[3] = {10, 13, 24};
    return forms::ControlArray<int>("sel", {{0, &elements[0]}, {3, &elements[1]}, {14, &elements[2]}});
}

// The text as an extended regular expression that matches it literally.
std::string literally(const QString& text) {
    std::string pattern;
    for (const char c : text.toStdString()) {
        // Each character with a meaning in regular expressions gets a backslash, so "a.b" becomes
        // "a\.b" and its dot matches only a dot.
        if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

class FailingOperations : public ::testing::TestWithParam<FailingOperation> {};

TEST_P(FailingOperations, RaiseTheirErrorNumber) {
    try {
        GetParam().operation();
        // Reached only when the operation returns without raising anything.
        FAIL() << "no run-time error";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.number(), GetParam().number);
        EXPECT_FALSE(e.message().isEmpty());
    }
}

// The operation runs twice: once here to learn its message, and once in a child process, where
// dispatch has to turn the error into an exit.
TEST_P(FailingOperations, EndTheProgramWithTheirMessageWhenRaisedInAHandler) {
    // In this style the child process starts the test program afresh instead of going on from a
    // fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QString message;
    try {
        GetParam().operation();
    } catch (const forms::RuntimeError& e) {
        message = e.message();
    }
    // With an empty message the pattern below would shrink to the number alone and prove little.
    ASSERT_FALSE(message.isEmpty());
    // The number has to come first in the error output, with the message somewhere after it.
    const std::string expected = std::to_string(GetParam().number) + ".*" + literally(message);
    // The exit code must be 1, so neither a crash nor a handler that simply returns passes.
    EXPECT_EXIT(forms::dispatch(GetParam().operation), ::testing::ExitedWithCode(1), expected);
}

// The rows sit just past the limits: 32767 + 1 and -32768 - 1 leave the 16-bit range, and 25 is
// the first index beyond an array of 25 elements, which end at 24. Index 2 falls in a gap of the
// sparse array and 15 lies after its last element, 14.
INSTANTIATE_TEST_SUITE_P(
    RunTime, FailingOperations,
    ::testing::Values(
        FailingOperation{"SumAbove16Bits", [] { (void)forms::add16(32767, 1); }, forms::error::Overflow},
        FailingOperation{"SumBelow16Bits", [] { (void)forms::add16(-32768, -1); }, forms::error::Overflow},
        FailingOperation{"TextOfLetters", [] { (void)forms::toNumber("dodici"); },
                         forms::error::TypeMismatch},
        FailingOperation{"EmptyText", [] { (void)forms::toNumber(""); }, forms::error::TypeMismatch},
        FailingOperation{"NumberFollowedByText", [] { (void)forms::toNumber("12 pagine"); },
                         forms::error::TypeMismatch},
        // Words the toolkit's own conversion reads as special values are text, not numbers.
        FailingOperation{"TextNan", [] { (void)forms::toNumber("nan"); }, forms::error::TypeMismatch},
        FailingOperation{"TextInf", [] { (void)forms::toNumber("inf"); }, forms::error::TypeMismatch},
        FailingOperation{"IndexPastTheEnd",
                         [] {
                             forms::Int16Array<25> guard;
                             (void)guard(25);
                         },
                         forms::error::SubscriptOutOfRange},
        FailingOperation{"NegativeIndex",
                         [] {
                             const forms::Int16Array<25> guard;
                             (void)guard(-1);
                         },
                         forms::error::SubscriptOutOfRange},
        FailingOperation{"MissingElementBetweenIndices", [] { (void)sparseArray()(2); },
                         forms::error::ElementMissing},
        FailingOperation{"MissingElementPastTheLast", [] { (void)sparseArray()(15); },
                         forms::error::ElementMissing},
        FailingOperation{"MissingNegativeElement", [] { (void)sparseArray()(-1); },
                         forms::error::ElementMissing}),
    [](const ::testing::TestParamInfo<FailingOperation>& info) { return info.param.name; });

// The near side of the same limits: 32766 + 1 still fits, and index 24 is the last of 25. Blanks
// around a number are accepted, though text after it is not.
TEST(RunTime, OperationsWithinTheirRangeSucceed) {
    EXPECT_EQ(forms::add16(32766, 1), 32767);
    EXPECT_EQ(forms::add16(-32767, -1), -32768);
    EXPECT_EQ(forms::toNumber(" 33 "), 33.0);
    EXPECT_EQ(forms::toNumber("-2.5"), -2.5);
    forms::Int16Array<25> guard;
    guard(24) = 7;
    EXPECT_EQ(guard(24), 7);
    // An element that was never assigned reads as zero.
    EXPECT_EQ(guard(0), 0);
    EXPECT_EQ(sparseArray()(14), 24);
    EXPECT_EQ(forms::decimalText(std::numeric_limits<std::int16_t>::min()), QStringLiteral("-32768"));
    EXPECT_EQ(forms::decimalText(0), QStringLiteral("0"));
}

// Any other exception a handler lets out ends the program the same way, never through the event loop.
TEST(RunTime, OtherExceptionsFromAHandlerEndTheProgramWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An exception that is no RuntimeError is reported as number 51, with its own text after
    // "Internal error".
    EXPECT_EXIT(forms::dispatch([] { throw std::runtime_error("disk on fire"); }),
                ::testing::ExitedWithCode(1), "51.*Internal error: disk on fire");
    // Running out of memory has a number of its own, 7, and is not reported as an internal error.
    EXPECT_EXIT(forms::dispatch([] { throw std::bad_alloc(); }), ::testing::ExitedWithCode(1),
                "7.*Out of memory");
    // A thrown int carries no text, so only the general message can be expected.
    EXPECT_EXIT(forms::dispatch([] { throw 42; }), ::testing::ExitedWithCode(1), "51.*Internal error");
}

TEST(RunTime, AHandlerThatRaisesNoErrorLetsTheProgramGoOn) {
    int runs = 0;
    forms::dispatch([&] { ++runs; });
    // The count is read right after dispatch returns, so the handler must have run within the call
    // and exactly once.
    EXPECT_EQ(runs, 1);
}

} // namespace
