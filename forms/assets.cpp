#include "assets.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cstring>

namespace forms {

namespace {
QString resourcePath(const QString& path) {
    return QStringLiteral(":/assets/") + path;
}

quint32 le32(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 le16(const uchar* p) {
    return quint16(p[0] | p[1] << 8);
}
} // namespace

bool ResourceAssets::exists(const QString& path) const {
    return QFile::exists(resourcePath(path));
}

QByteArray ResourceAssets::read(const QString& path) const {
    QFile file(resourcePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QImage decodePicture(const QByteArray& data) {
    QImage image = QImage::fromData(data);
    if (image.isNull())
        return image;
    const QImage::Format target =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != target)
        image.convertTo(target);
    return image;
}

std::optional<CursorImage> decodeCursor(const QByteArray& bytes) {
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 6 + 16 || le16(d) != 0 || (le16(d + 2) != 1 && le16(d + 2) != 2) || le16(d + 4) < 1)
        return std::nullopt;
    const bool isCursor = le16(d + 2) == 2;
    const uchar* entry = d + 6;
    const quint32 length = le32(entry + 8);
    const quint32 offset = le32(entry + 12);
    if (offset > quint32(size) || length > quint32(size) - offset || length < 40)
        return std::nullopt;
    const uchar* dib = d + offset;
    const quint32 headerSize = le32(dib);
    const qint32 width = qint32(le32(dib + 4));
    const qint32 doubledHeight = qint32(le32(dib + 8));
    const quint16 bits = le16(dib + 14);
    if (headerSize < 40 || headerSize > length || width <= 0 || width > 256 || doubledHeight <= 0 ||
        doubledHeight > 512 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) ||
        le32(dib + 16) != 0)
        return std::nullopt;
    const int height = doubledHeight / 2;
    quint32 colours = bits <= 8 ? le32(dib + 32) : 0;
    if (bits <= 8 && (colours == 0 || colours > (1u << bits)))
        colours = 1u << bits;
    const quint64 xorStride = ((quint64(width) * bits + 31) / 32) * 4;
    const quint64 andStride = ((quint64(width) + 31) / 32) * 4;
    const quint64 needed = headerSize + quint64(colours) * 4 + xorStride * height + andStride * height;
    if (needed > length)
        return std::nullopt;
    const uchar* palette = dib + headerSize;
    const uchar* xorBits = palette + colours * 4;
    const uchar* andBits = xorBits + xorStride * height;

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const uchar* xorRow = xorBits + xorStride * (height - 1 - y);
        const uchar* andRow = andBits + andStride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb rgb = 0;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                const int shift = (perByte - 1 - x % perByte) * bits;
                const quint32 i = (xorRow[x / perByte] >> shift) & ((1u << bits) - 1);
                const uchar* c = palette + (i < colours ? i : 0) * 4;
                rgb = qRgb(c[2], c[1], c[0]);
            } else {
                const uchar* c = xorRow + x * (bits / 8);
                rgb = qRgb(c[2], c[1], c[0]);
            }
            const bool transparent = (andRow[x / 8] >> (7 - x % 8)) & 1;
            out[x] = transparent ? qRgba(0, 0, 0, 0) : (rgb | 0xFF000000u);
        }
    }
    CursorImage result;
    result.image = image;
    result.hotSpot = isCursor ? QPoint(le16(entry + 4), le16(entry + 6)) : QPoint(width / 2, height / 2);
    if (result.hotSpot.x() >= width || result.hotSpot.y() >= height)
        return std::nullopt;
    return result;
}

} // namespace forms
