#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

namespace forms {

// Where the assets a description names come from: paths relative to the assets folder.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual bool exists(const QString& path) const = 0;
    virtual QByteArray read(const QString& path) const = 0;
};

// The assets compiled into the program (Qt resources under ":/assets/").
class ResourceAssets : public AssetSource {
public:
    bool exists(const QString& path) const override;
    QByteArray read(const QString& path) const override;
};

// Assets held in memory, for small windows built on the fly.
class MemoryAssets : public AssetSource {
public:
    void add(const QString& path, QByteArray data) { files_.insert(path, std::move(data)); }
    bool exists(const QString& path) const override { return files_.contains(path); }
    QByteArray read(const QString& path) const override { return files_.value(path); }

private:
    QHash<QString, QByteArray> files_;
};

// Decodes a picture file (JPEG, GIF, BMP, PNG) into a form that paints fast; a null image if it can't.
QImage decodePicture(const QByteArray& data);

// A mouse cursor read from a Windows cursor file.
struct CursorImage {
    QImage image;
    QPoint hotSpot;
};

// Reads the first image of a Windows cursor (.cur) or icon (.ico) file; nothing if the file is malformed.
std::optional<CursorImage> decodeCursor(const QByteArray& data);

} // namespace forms
