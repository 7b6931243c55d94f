#include "controls.h"

#include "colour.h"
#include "fonts.h"
#include "runtime.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QWindow>

#include <cmath>

namespace forms {

int pixels(int twips) {
    return int(std::lround(double(twips) / TwipsPerPixel));
}

namespace {

// Whether the widget is shown and not covered at its centre by another control.
bool onView(const QWidget* w) {
    if (!w->isVisible())
        return false;
    const QWidget* top = w->window();
    const QWidget* hit = top->childAt(w->mapTo(top, w->rect().center()));
    return hit && (hit == w || w->isAncestorOf(hit));
}

int defaultBorder(ControlClass cls) {
    switch (cls) {
    case ControlClass::Frame:
    case ControlClass::PictureBox:
    case ControlClass::TextBox:
        return 1;
    default:
        return 0;
    }
}

std::uint32_t defaultBack(ControlClass cls) {
    return cls == ControlClass::TextBox ? colour::WindowBackground : colour::ButtonFace;
}

std::uint32_t defaultFore(ControlClass cls) {
    return cls == ControlClass::PictureBox || cls == ControlClass::TextBox ? colour::WindowText
                                                                           : colour::ButtonText;
}

bool storesBorder(const ControlRecord& r) {
    return r.borderStyle.value_or(defaultBorder(r.cls)) == 1;
}
std::uint32_t backOf(const ControlRecord& r) {
    return r.backColor.value_or(defaultBack(r.cls));
}
std::uint32_t foreOf(const ControlRecord& r) {
    return r.foreColor.value_or(defaultFore(r.cls));
}

// The thin line of a single border.
QColor borderColour(const QWidget* w) {
    return w->palette().color(QPalette::Dark);
}

void drawSingleBorder(QPainter& p, const QWidget* w) {
    p.setPen(borderColour(w));
    p.setBrush(Qt::NoBrush);
    p.drawRect(w->rect().adjusted(0, 0, -1, -1));
}

int qtAlignment(int alignment) {
    switch (alignment) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Leading blanks indent a caption; word wrapping would drop them, so they become fixed spaces.
QString keepLeadingBlanks(const QString& caption) {
    QString s = caption;
    for (qsizetype i = 0; i < s.size() && s[i] == u' '; ++i)
        s[i] = QChar(0x00A0);
    return s;
}

// Blank lines and carriage returns as the desktop's text boxes want them.
QString toDisplayText(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (s.endsWith('\n'))
        s.chop(1);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Control

Control::Control(const ControlRecord& r, QWidget* self)
    : self_(self), name_(r.name), path_(r.path), index_(r.index.value_or(0)), isElement_(r.index.has_value()),
      class_(r.cls), mousePointer_(r.mousePointer) {
    self->setObjectName(r.displayName());
    self->setAttribute(Qt::WA_NoMousePropagation);
    self->setGeometry(pixels(r.place.x()), pixels(r.place.y()), pixels(r.place.width()),
                      pixels(r.place.height()));
    if (r.font)
        self->setFont(toQFont(*r.font));
    if (r.toolTip)
        self->setToolTip(*r.toolTip);
    if (!r.visible)
        self->setVisible(false);
}

bool Control::visible() const {
    return !self_->isHidden();
}

void Control::setVisible(bool visible) {
    if (visible == !self_->isHidden())
        return;
    self_->setVisible(visible);
}

void Control::setMouseIcon(const std::optional<QCursor>& cursor) {
    mouseIcon_ = cursor;
    applyPointer();
}

void Control::applyPointer() {
    if (mousePointer_ == 99 && mouseIcon_)
        self_->setCursor(*mouseIcon_);
    else
        self_->setCursor(ordinaryPointer()); // set, not inherited from the container
}

bool Control::isOnView() const {
    return onView(self_);
}

void Control::raiseClick() {
    if (clickHandler)
        dispatch(clickHandler);
}

void Control::raiseMouseMove(const QMouseEvent* event) {
    if (!mouseMoveHandler)
        return;
    MouseArgs args;
    const Qt::MouseButtons b = event->buttons();
    args.button =
        (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    const Qt::KeyboardModifiers m = event->modifiers();
    args.shift =
        (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    args.x = event->position().x() * TwipsPerPixel;
    args.y = event->position().y() * TwipsPerPixel;
    dispatch([&] { mouseMoveHandler(args); });
}

void Control::raiseChange() {
    if (changeHandler)
        dispatch(changeHandler);
}

bool Control::handlePointer(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton)
            pressed_ = true;
        e->accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        const bool click =
            me->button() == Qt::LeftButton && pressed_ && self_->rect().contains(me->position().toPoint());
        if (me->button() == Qt::LeftButton)
            pressed_ = false;
        e->accept();
        if (click)
            raiseClick();
        return true;
    }
    case QEvent::MouseMove:
        e->accept();
        raiseMouseMove(static_cast<QMouseEvent*>(e));
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The window

FormWindow::FormWindow(const ControlRecord& r) {
    setObjectName(r.name);
    setAttribute(Qt::WA_NoMousePropagation);
    setWindowTitle(r.caption.value_or(r.name));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (r.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (r.maxButton && r.borderStyle.value_or(2) != 1)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    const QSize client(pixels(r.clientSize.width()), pixels(r.clientSize.height()));
    if (r.borderStyle.value_or(2) == 1)
        setFixedSize(client);
    else
        resize(client);
    if (r.font)
        setFont(toQFont(*r.font));
    setAutoFillBackground(true);
    setBackColor(r.backColor.value_or(colour::ButtonFace));
}

void FormWindow::setBackColor(std::uint32_t value) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour::toQColor(value, QPalette()));
    setPalette(p);
}

quintptr FormWindow::handle() const {
    const QWindow* w = windowHandle();
    return w ? quintptr(w->winId()) : 0;
}

bool FormWindow::focusNextPrevChild(bool next) {
    // Tab moves among the controls of the screen on view; covered screens take no focus.
    QWidget* start = focusWidget() ? focusWidget() : this;
    QWidget* w = start;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != this && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && onView(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w != start && w != this);
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Painted

void Painted::writeBack(std::uint32_t colour) {
    if (colour == back_)
        return;
    back_ = colour;
    paintedSelf_->update();
}

void Painted::writeFore(std::uint32_t colour) {
    if (colour == fore_)
        return;
    fore_ = colour;
    paintedSelf_->update();
}

QColor Painted::back() const {
    return colour::toQColor(back_, paintedSelf_->palette());
}
QColor Painted::fore() const {
    return colour::toQColor(fore_, paintedSelf_->palette());
}

// ---------------------------------------------------------------------------------------------------------
// Frame

Frame::Frame(const ControlRecord& r, QWidget* parent)
    : QWidget(parent), Control(r, this), Painted(this, backOf(r), foreOf(r)),
      caption_(r.caption.value_or(QString())), border_(storesBorder(r)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    applyPointer();
}

void Frame::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    if (border_)
        update();
}

void Frame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), back());
    if (!border_)
        return;
    // An etched line around the frame, the caption standing in its top edge.
    const QFontMetrics fm(font());
    const int top = caption_.isEmpty() ? 0 : fm.height() / 2;
    const QRect box = rect().adjusted(0, top, -2, -2);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(box);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(box.translated(1, 1));
    if (!caption_.isEmpty()) {
        const int width = fm.horizontalAdvance(caption_);
        const QRect text(8, 0, std::min(width + 4, this->width() - 10), fm.height());
        p.fillRect(text, back());
        p.setPen(fore());
        p.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   caption_);
    }
}

bool Frame::event(QEvent* e) {
    return handlePointer(e) || QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------------------
// PictureBox

PictureBox::PictureBox(const ControlRecord& r, QWidget* parent)
    : QWidget(parent), Control(r, this), Painted(this, backOf(r), foreOf(r)), border_(storesBorder(r)),
      autoSize_(r.autoSize) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    applyPointer();
}

void PictureBox::setPicture(const QImage& picture) {
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    if (autoSize_ && !picture_.isNull()) {
        const int b = border_ ? 2 : 0;
        resize(picture_.width() + b, picture_.height() + b);
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const int b = border_ ? 1 : 0;
    const QRect inner = rect().adjusted(b, b, -b, -b);
    const QRect shown = QRect(inner.topLeft(), picture_.size()).intersected(inner);
    if (shown != inner || picture_.hasAlphaChannel())
        p.fillRect(inner, back());
    if (!picture_.isNull())
        p.drawImage(shown.topLeft(), picture_, QRect(QPoint(0, 0), shown.size()));
    if (border_ && !inner.contains(e->rect()))
        drawSingleBorder(p, this);
}

bool PictureBox::event(QEvent* e) {
    return handlePointer(e) || QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------------------
// Image

Image::Image(const ControlRecord& r, QWidget* parent)
    : QWidget(parent), Control(r, this), border_(storesBorder(r)), stretch_(r.stretch) {
    applyPointer();
}

void Image::setPicture(const QImage& picture) {
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    if (!stretch_ && !picture_.isNull()) {
        const int b = border_ ? 2 : 0;
        resize(picture_.width() + b, picture_.height() + b);
    }
    update();
}

void Image::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int b = border_ ? 1 : 0;
    const QRect inner = rect().adjusted(b, b, -b, -b);
    if (!picture_.isNull()) {
        if (stretch_) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(inner, picture_);
        } else {
            p.drawImage(inner.topLeft(), picture_);
        }
    }
    if (border_) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

bool Image::event(QEvent* e) {
    return handlePointer(e) || QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------------------
// Label

Label::Label(const ControlRecord& r, QWidget* parent)
    : QWidget(parent), Control(r, this), Painted(this, backOf(r), foreOf(r)),
      caption_(r.caption.value_or(QString())), alignment_(r.alignment), border_(storesBorder(r)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    applyPointer();
}

void Label::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), back());
    const int b = border_ ? 1 : 0;
    if (border_)
        drawSingleBorder(p, this);
    // The caption wraps at word boundaries within the width; what falls below the label is cut off.
    p.setClipRect(rect().adjusted(b, b, -b, -b));
    p.setPen(fore());
    p.drawText(rect().adjusted(b, b, -b, -b), qtAlignment(alignment_) | Qt::AlignTop | Qt::TextWordWrap,
               keepLeadingBlanks(caption_));
}

bool Label::event(QEvent* e) {
    return handlePointer(e) || QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------------------
// CommandButton

CommandButton::CommandButton(const ControlRecord& r, QWidget* parent)
    : QAbstractButton(parent), Control(r, this), Painted(this, backOf(r), foreOf(r)),
      graphical_(r.style == 1) {
    setText(r.caption.value_or(QString()));
    setFocusPolicy(Qt::StrongFocus);
    applyPointer();
    connect(this, &QAbstractButton::clicked, this, [this] { raiseClick(); });
}

void CommandButton::setCaption(const QString& caption) {
    if (caption == text())
        return;
    setText(caption);
}

void CommandButton::setPicture(const QImage& picture) {
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    update();
}

void CommandButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown();
    const QColor face = graphical_ ? back() : palette().color(QPalette::Button);
    p.fillRect(r, face);

    // A raised edge, sunken while pressed.
    const QColor light = face.lighter(150), dark = face.darker(160), darkest = QColor(Qt::black);
    auto edge = [&](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    const QRect outer = r.adjusted(0, 0, -1, -1);
    if (down) {
        edge(outer, darkest, darkest);
        edge(outer.adjusted(1, 1, -1, -1), dark, face);
    } else {
        edge(outer, light, darkest);
        edge(outer.adjusted(1, 1, -1, -1), face, dark);
    }

    const QRect content = r.adjusted(3, 3, -3, -3).translated(down ? 1 : 0, down ? 1 : 0);
    p.setClipRect(r.adjusted(2, 2, -2, -2));
    const QString caption = text();
    const QFontMetrics fm(font());
    int textHeight = caption.isEmpty() ? 0 : fm.height();
    if (graphical_ && !picture_.isNull()) {
        const int y = content.top() + (content.height() - picture_.height() - textHeight) / 2;
        const int x = content.left() + (content.width() - picture_.width()) / 2;
        p.drawImage(QPoint(x, y), picture_);
        if (!caption.isEmpty()) {
            p.setPen(fore());
            p.drawText(QRect(content.left(), y + picture_.height(), content.width(), textHeight),
                       Qt::AlignHCenter, caption);
        }
    } else if (!caption.isEmpty()) {
        p.setPen(fore());
        p.drawText(content, Qt::AlignCenter | Qt::TextWordWrap, caption);
    }
    if (hasFocus()) {
        p.setClipping(false);
        p.setPen(QPen(fore(), 1, Qt::DotLine));
        p.drawRect(r.adjusted(4, 4, -5, -5));
    }
}

bool CommandButton::event(QEvent* e) {
    if (e->type() == QEvent::MouseMove)
        raiseMouseMove(static_cast<QMouseEvent*>(e));
    return QAbstractButton::event(e);
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
    // A covered button takes no keys, though it may have kept the focus.
    if (!isOnView())
        return e->ignore();
    QAbstractButton::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------------------
// TextBox

TextBox::TextBox(const ControlRecord& r, QWidget* parent)
    : QPlainTextEdit(parent), Control(r, this), Painted(this, backOf(r), foreOf(r)) {
    viewport()->setAttribute(Qt::WA_NoMousePropagation);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(r.multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setReadOnly(r.locked);
    setTextInteractionFlags(r.locked ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                     : Qt::TextEditorInteraction);
    setFrameStyle(storesBorder(r) ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
    QPalette p = palette();
    p.setColor(QPalette::Base, back());
    p.setColor(QPalette::Text, fore());
    p.setColor(QPalette::WindowText, borderColour(this));
    setPalette(p);
    document()->setDocumentMargin(1);
    setPlainText(toDisplayText(r.text.value_or(QString())));
    setFocusPolicy(Qt::StrongFocus);
    applyPointer();
    viewport()->setCursor(cursor());
    connect(this, &QPlainTextEdit::textChanged, this, [this] { raiseChange(); });
}

QString TextBox::text() const {
    return toPlainText().replace('\n', QLatin1String("\r\n"));
}

void TextBox::setText(const QString& text) {
    const QString shown = toDisplayText(text);
    if (shown == toPlainText())
        return;
    setPlainText(shown);
}

bool TextBox::viewportEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
            viewport()->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
            raiseClick();
        break;
    case QEvent::MouseMove:
        raiseMouseMove(static_cast<QMouseEvent*>(e));
        break;
    default:
        break;
    }
    return QPlainTextEdit::viewportEvent(e);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    if (!isOnView())
        return e->ignore();
    QPlainTextEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------------------
// HScrollBar

HScrollBar::HScrollBar(const ControlRecord& r, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), Control(r, this) {
    setRange(std::min(r.scroll.min, r.scroll.max), std::max(r.scroll.min, r.scroll.max));
    setInvertedAppearance(r.scroll.min > r.scroll.max);
    setSingleStep(r.scroll.smallChange);
    setPageStep(r.scroll.largeChange);
    setValue(r.scroll.value);
    setFocusPolicy(Qt::StrongFocus);
    applyPointer();
    connect(this, &QAbstractSlider::valueChanged, this, [this] { raiseChange(); });
}

QRect HScrollBar::partRect(QStyle::SubControl part) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
}

QStyle::SubControl HScrollBar::partAt(QPoint place) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, place, this);
}

void HScrollBar::keyPressEvent(QKeyEvent* e) {
    if (!isOnView())
        return e->ignore();
    // The arrows step by the small change, the page keys by the large one.
    const bool reversed = invertedAppearance() != isRightToLeft();
    switch (e->key()) {
    case Qt::Key_Left:
        triggerAction(reversed ? SliderSingleStepAdd : SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        triggerAction(reversed ? SliderSingleStepSub : SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        return QScrollBar::keyPressEvent(e);
    }
    e->accept();
}

} // namespace forms
