// Feeds arbitrary bytes to the window description loader: it must answer with a window or one message,
// never crash, read out of bounds or hang.

#include "forms/description.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto assetExists = [](const QString& path) {
        return path == QLatin1String("pictures/a.jpg") || path == QLatin1String("cursors/hand.cur") ||
               path == QLatin1String("movie/intro.swf") || path == QLatin1String("icons/copertine.ico");
    };
    const forms::ParseResult result = forms::parseDescription(json, assetExists);
    if (result.window.has_value() == !result.error.isEmpty())
        __builtin_trap(); // exactly one of a window and a message
    return 0;
}
