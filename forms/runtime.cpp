/*
 * Carries run-time errors from the operation that throws them to the end of the program. dispatch
 * runs a handler and turns whatever escapes it into a RuntimeError for fail, which calls the
 * current reporter and then exits. add16 and toNumber are two sources of such errors.
 */
#include "runtime.h"

#include <QApplication>
#include <QMessageBox>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

namespace forms {

RuntimeError::RuntimeError(int number, const QString& message)
    : std::runtime_error(QStringLiteral("Run-time error '%1': %2").arg(number).arg(message).toStdString()),
      number_(number), message_(message) {}

namespace {

bool canShowDialog() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    // These platforms show nothing on a screen, so a modal box would wait for a click that cannot
    // come.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void defaultReport(const RuntimeError& e) {
    // Written and flushed first, because the dialog below blocks until it is closed.
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), e.what());
    std::fflush(stderr);
    if (canShowDialog()) {
        QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                        QStringLiteral("Run-time error '%1':\n\n%2").arg(e.number()).arg(e.message()),
                        QMessageBox::Ok);
        box.exec();
    }
}

ErrorReporter& reporter() {
    static ErrorReporter current = defaultReport;
    return current;
}

} // namespace

void setErrorReporter(ErrorReporter r) {
    // An empty function brings the default back, so fail has something to call.
    reporter() = r ? std::move(r) : ErrorReporter(defaultReport);
}

void fail(const RuntimeError& error) {
    reporter()(error);
    // Ends here, inside a handler: the widgets and the application are still alive, so no destructors run.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& e) {
        // RuntimeError and bad_alloc both derive from std::exception, so they must be caught
        // before it to keep their own numbers.
        fail(e);
    } catch (const std::bad_alloc&) {
        fail(RuntimeError(error::OutOfMemory, QStringLiteral("Out of memory")));
    } catch (const std::exception& e) {
        fail(RuntimeError(error::Internal,
                          QStringLiteral("Internal error: %1").arg(QString::fromLocal8Bit(e.what()))));
    } catch (...) {
        fail(RuntimeError(error::Internal, QStringLiteral("Internal error")));
    }
}

std::int16_t add16(std::int16_t a, std::int16_t b) {
    // The sum is made in int, where it cannot wrap: 32767 + 1 gives 32768, which is out of range
    // and throws.
    const int sum = int(a) + int(b);
    if (sum < std::numeric_limits<std::int16_t>::min() || sum > std::numeric_limits<std::int16_t>::max())
        throw RuntimeError(error::Overflow, QStringLiteral("Overflow"));
    return static_cast<std::int16_t>(sum);
}

QString decimalText(std::int16_t value) {
    return QString::number(value);
}

double toNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw RuntimeError(error::TypeMismatch, QStringLiteral("Type mismatch"));
    return value;
}

QByteArray toSystemEncoding(const QString& text) {
    return text.toLocal8Bit();
}

} // namespace forms
