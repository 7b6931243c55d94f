#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace forms {

// An error raised by an operation of the run time while a handler runs (a missing array element, an
// overflow, an index outside an array, a text that is no number). Nothing in a handler catches it: the
// run time's event dispatch reports it and ends the program.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& message);
    int number() const { return number_; }
    QString message() const { return message_; }

private:
    int number_;
    QString message_;
};

// The run time's own error numbers.
namespace error {
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int Internal = 51;
constexpr int ElementMissing = 340;
} // namespace error

// A fault in the window description or in the binding of handlers to controls, found before the window
// shows. The program does not start.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a run-time error is reported before the program ends. The default shows the error in a dialog (when
// a display is there to show it) and writes it to standard error.
using ErrorReporter = std::function<void(const RuntimeError&)>;
void setErrorReporter(ErrorReporter reporter);

// Reports the error and ends the program with a non-zero exit status.
[[noreturn]] void fail(const RuntimeError& error);

// Runs one event handler. A run-time error it raises never escapes into the toolkit's event loop: it is
// reported and the program ends.
void dispatch(const std::function<void()>& handler);

// 16-bit integer arithmetic of the window's procedures: overflow is a run-time error.
std::int16_t add16(std::int16_t a, std::int16_t b);

// A 16-bit integer as plain decimal digits ("-" only for negative values).
QString decimalText(std::int16_t value);

// A text as a double-precision number; surrounding blanks are allowed, anything else that is no number is
// a run-time error.
double toNumber(const QString& text);

// Exact, case-sensitive comparison of two texts.
inline bool sameText(const QString& a, const QString& b) {
    return a == b;
}

// Wide text in the system's 8-bit encoding, ended by a zero byte (QByteArray keeps one behind its data).
QByteArray toSystemEncoding(const QString& text);

// A fixed-size array of 16-bit integers indexed from 0: an index outside it is a run-time error.
template <std::size_t N> class Int16Array {
public:
    std::int16_t& operator()(int index) {
        if (index < 0 || index >= static_cast<int>(N))
            throw RuntimeError(error::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        return values_[static_cast<std::size_t>(index)];
    }
    std::int16_t operator()(int index) const { return const_cast<Int16Array&>(*this)(index); }
    static constexpr std::size_t size() { return N; }

private:
    std::int16_t values_[N] = {};
};

} // namespace forms
