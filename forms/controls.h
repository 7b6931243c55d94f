#pragma once

#include "description.h"

#include <QAbstractButton>
#include <QCursor>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace forms {

// Twips to pixels, 15 to a pixel.
constexpr int TwipsPerPixel = 15;
int pixels(int twips);

// The arguments of a MouseMove event: buttons held, shift keys, and the pointer's place in twips.
struct MouseArgs {
    int button = 0;
    int shift = 0;
    double x = 0;
    double y = 0;
};

// What every control has, whatever its class: the record it was built from, its visibility, its pointer and
// the handlers bound to its events.
class Control {
public:
    Control(const ControlRecord& record, QWidget* self);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return name_; }
    std::int16_t index() const { return index_; }
    bool isArrayElement() const { return isElement_; }
    ControlClass controlClass() const { return class_; }
    const QString& path() const { return path_; }
    QWidget* widget() const { return self_; }

    // Visible: the control's own setting. It is seen only while every container up to the window is shown.
    bool visible() const;
    void setVisible(bool visible);

    // The pointer: 0 the class's ordinary pointer, 99 the control's own cursor (MouseIcon), if it holds one.
    int mousePointer() const { return mousePointer_; }
    const std::optional<QCursor>& mouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const std::optional<QCursor>& cursor);

    // Whether the control can be seen and reached by the pointer at its centre (not covered by another).
    bool isOnView() const;

    // Handlers, set by the window when it binds them.
    std::function<void()> clickHandler;
    std::function<void(const MouseArgs&)> mouseMoveHandler;
    std::function<void()> changeHandler;

protected:
    void raiseClick();
    void raiseMouseMove(const QMouseEvent* event);
    void raiseChange();
    // Turns press and release over the control into Click, and moves into MouseMove.
    bool handlePointer(QEvent* event);
    virtual Qt::CursorShape ordinaryPointer() const { return Qt::ArrowCursor; }
    void applyPointer();

private:
    QWidget* self_;
    QString name_;
    QString path_;
    std::int16_t index_ = 0;
    bool isElement_ = false;
    ControlClass class_;
    int mousePointer_ = 0;
    std::optional<QCursor> mouseIcon_;
    bool pressed_ = false;
};

// The window itself.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(const ControlRecord& record);
    void setBackColor(std::uint32_t colour);
    // The window's native handle as the desktop knows it (0 before the window has one).
    quintptr handle() const;

protected:
    bool focusNextPrevChild(bool next) override;
};

// The settings that paint a control's area: back colour, text colour and font.
class Painted {
public:
    std::uint32_t backColor() const { return back_; }
    std::uint32_t foreColor() const { return fore_; }

protected:
    Painted(QWidget* self, std::uint32_t back, std::uint32_t fore)
        : paintedSelf_(self), back_(back), fore_(fore) {}
    void writeBack(std::uint32_t colour);
    void writeFore(std::uint32_t colour);
    QColor back() const;
    QColor fore() const;

private:
    QWidget* paintedSelf_;
    std::uint32_t back_;
    std::uint32_t fore_;
};

class Frame : public QWidget, public Control, public Painted {
    Q_OBJECT
public:
    using Control::setVisible;
    using Control::visible;
    Frame(const ControlRecord& record, QWidget* parent);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setBackColor(std::uint32_t colour) { writeBack(colour); }
    void setForeColor(std::uint32_t colour) { writeFore(colour); }
    bool hasBorder() const { return border_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    QString caption_;
    bool border_;
};

class PictureBox : public QWidget, public Control, public Painted {
    Q_OBJECT
public:
    using Control::setVisible;
    using Control::visible;
    PictureBox(const ControlRecord& record, QWidget* parent);
    const QImage& picture() const { return picture_; }
    // Shows the picture; with AutoSize the box takes its size (plus the border).
    void setPicture(const QImage& picture);
    void setBackColor(std::uint32_t colour) { writeBack(colour); }
    void setForeColor(std::uint32_t colour) { writeFore(colour); }
    bool hasBorder() const { return border_; }
    bool autoSize() const { return autoSize_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    QImage picture_;
    bool border_;
    bool autoSize_;
};

class Image : public QWidget, public Control {
    Q_OBJECT
public:
    using Control::setVisible;
    using Control::visible;
    Image(const ControlRecord& record, QWidget* parent);
    const QImage& picture() const { return picture_; }
    // Without Stretch the image takes its picture's size (plus the border).
    void setPicture(const QImage& picture);
    bool stretch() const { return stretch_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    QImage picture_;
    bool border_;
    bool stretch_;
};

class Label : public QWidget, public Control, public Painted {
    Q_OBJECT
public:
    using Control::setVisible;
    using Control::visible;
    Label(const ControlRecord& record, QWidget* parent);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setBackColor(std::uint32_t colour) { writeBack(colour); }
    void setForeColor(std::uint32_t colour) { writeFore(colour); }
    int alignment() const { return alignment_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    QString caption_;
    int alignment_;
    bool border_;
};

class CommandButton : public QAbstractButton, public Control, public Painted {
    Q_OBJECT
public:
    using Control::setVisible;
    using Control::visible;
    CommandButton(const ControlRecord& record, QWidget* parent);
    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    void setBackColor(std::uint32_t colour) { writeBack(colour); }
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    bool graphical() const { return graphical_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QImage picture_;
    bool graphical_;
};

class TextBox : public QPlainTextEdit, public Control, public Painted {
    Q_OBJECT
public:
    using Control::setVisible;
    using Control::visible;
    TextBox(const ControlRecord& record, QWidget* parent);
    QString text() const;
    void setText(const QString& text);

protected:
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    Qt::CursorShape ordinaryPointer() const override { return Qt::IBeamCursor; }
};

class HScrollBar : public QScrollBar, public Control {
    Q_OBJECT
public:
    using Control::setVisible;
    using Control::visible;
    HScrollBar(const ControlRecord& record, QWidget* parent);
    std::int16_t value16() const { return std::int16_t(value()); }
    std::int16_t max16() const { return std::int16_t(maximum()); }
    // Where a part of the bar lies (an arrow, a stretch of track, the thumb), and which part lies at a
    // place; both in the bar's own coordinates.
    QRect partRect(QStyle::SubControl part) const;
    QStyle::SubControl partAt(QPoint place) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace forms
