/*
 * Builds a window from its JSON description, ties handlers to its controls and shows it. The order
 * is load or build, then the on... calls, then start. build makes the widget tree and fills the
 * lookup tables by name and by path, while pictures are decoded on other threads. Two masks per
 * path, listed_ and bound_, hold the events the description names and those that got a handler:
 * bind refuses a handler that is not listed, and start refuses a listed event without a handler.
 * Faults in the description or the binding end in a StartupError.
 */
#include "window.h"

#include "movie_control.h"

#include <QApplication>
#include <QFuture>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdio>

namespace forms {

namespace {

// A picture still to be given to its control; build keeps these until the widgets exist and then
// collects the decoded images by path.
struct PendingPicture {
    Control* control;
    QString path;
};

// The three classes that take a picture share no setter here, so the type is tested at run time; a
// control of another class is left as it is.
void assignPicture(Control* c, const QImage& picture) {
    if (auto* box = dynamic_cast<PictureBox*>(c))
        box->setPicture(picture);
    else if (auto* image = dynamic_cast<Image*>(c))
        image->setPicture(picture);
    else if (auto* button = dynamic_cast<CommandButton*>(c))
        button->setPicture(picture);
}

// The new control is a child of parent, which deletes it, so callers keep plain pointers. A Form
// record leaves the switch and reaches the throw, since a window is made only as the root.
Control* create(const ControlRecord& r, QWidget* parent) {
    switch (r.cls) {
    case ControlClass::Frame:
        return new Frame(r, parent);
    case ControlClass::PictureBox:
        return new PictureBox(r, parent);
    case ControlClass::Image:
        return new Image(r, parent);
    case ControlClass::Label:
        return new Label(r, parent);
    case ControlClass::CommandButton:
        return new CommandButton(r, parent);
    case ControlClass::TextBox:
        return new TextBox(r, parent);
    case ControlClass::HScrollBar:
        return new HScrollBar(r, parent);
    case ControlClass::Movie:
        return new MovieControl(r, parent);
    case ControlClass::Form:
        break;
    }
    throw StartupError(QStringLiteral("%1: a window cannot hold another window").arg(r.path).toStdString());
}

} // namespace

Window::~Window() = default;

std::unique_ptr<Window> Window::load(const QByteArray& json, const AssetSource& assets) {
    // The parser gets a way to ask whether a file exists, so it can check paths without reading
    // the assets.
    ParseResult parsed = parseDescription(json, [&](const QString& path) { return assets.exists(path); });
    if (!parsed.window)
        throw StartupError(parsed.error.toStdString());
    return build(*parsed.window, assets);
}

std::unique_ptr<Window> Window::build(const ControlRecord& description, const AssetSource& assets) {
    std::unique_ptr<Window> w(new Window);
    // The window works on its own copy, because start walks the records again after the caller's
    // description may be gone.
    w->description_ = description;

    // Start decoding every picture before the widgets are made, one task per file.
    QHash<QString, QFuture<QImage>> decoding;
    forEachRecord(w->description_, [&](const ControlRecord& r) {
        // Records that name the same file share one task and one decoded image. The task runs on a
        // pool thread, so assets.read is called there while this thread reads icons, cursors and
        // movies.
        if (r.picture && !decoding.contains(*r.picture)) {
            const QString path = *r.picture;
            decoding.insert(path,
                            QtConcurrent::run([&assets, path] { return decodePicture(assets.read(path)); }));
        }
    });

    forEachRecord(w->description_, [&](const ControlRecord& r) { w->listed_.insert(r.path, r.events); });
    w->form_ = std::make_unique<FormWindow>(w->description_);
    // The icon is decoded here and not in a task; an unreadable one stops the build.
    if (w->description_.icon) {
        const QImage icon = decodePicture(assets.read(*w->description_.icon));
        if (icon.isNull())
            throw StartupError(QStringLiteral("%1: the icon \"%2\" can't be read")
                                   .arg(w->description_.path, *w->description_.icon)
                                   .toStdString());
        w->form_->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }

    std::vector<PendingPicture> pending;
    // Cursors already decoded, by path, so that controls with the same mouseIcon read the file
    // once.
    QHash<QString, std::optional<QCursor>> cursors;
    std::vector<std::pair<int, QWidget*>> tabs;

    // A std::function, since a lambda has no name by which to call itself for the next level of
    // children.
    std::function<void(const ControlRecord&, QWidget*)> buildChildren = [&](const ControlRecord& parent,
                                                                            QWidget* container) {
        for (const ControlRecord& r : parent.children) {
            Control* c = create(r, container);
            // Later siblings go underneath: the first record lies on top.
            c->widget()->lower();
            // A picture box's places start inside its border.
            if (auto* box = dynamic_cast<PictureBox*>(container); box && box->hasBorder())
                c->widget()->move(c->widget()->pos() + QPoint(1, 1));
            w->controls_.push_back(c);
            // Elements of a control array share a name, so a name maps to a list, in the order of
            // the records.
            w->byName_[r.name].push_back(c);
            if (r.picture)
                pending.push_back({c, *r.picture});
            if (r.mouseIcon) {
                auto it = cursors.find(*r.mouseIcon);
                if (it == cursors.end()) {
                    const auto image = decodeCursor(assets.read(*r.mouseIcon));
                    if (!image)
                        throw StartupError(
                            QStringLiteral("%1, field \"mouseIcon\": \"%2\" is no readable cursor")
                                .arg(r.path, *r.mouseIcon)
                                .toStdString());
                    it = cursors.insert(*r.mouseIcon, QCursor(QPixmap::fromImage(image->image),
                                                              image->hotSpot.x(), image->hotSpot.y()));
                }
                c->setMouseIcon(*it);
            }
            // Controls that take no focus are left out, even when the record gives them a tab
            // index.
            if (r.tabIndex && c->widget()->focusPolicy() != Qt::NoFocus)
                tabs.emplace_back(*r.tabIndex, c->widget());
            // Unlike a bad picture or cursor, a movie that fails to load is only reported on
            // standard error, and the build goes on.
            if (auto* movie = dynamic_cast<MovieControl*>(c)) {
                w->movies_.push_back(movie);
                QString error;
                if (!movie->loadMovie(assets.read(r.movie->movie), &error))
                    std::fprintf(stderr, "%s: %s: the movie can't be played: %s\n",
                                 qPrintable(QCoreApplication::applicationName()), qPrintable(r.path),
                                 qPrintable(error));
            }
            // The control's widget becomes the container, so the places of its children count from
            // its own corner.
            buildChildren(r, c->widget());
        }
    };
    buildChildren(w->description_, w->form_.get());

    // setTabOrder links two widgets at a time, so the chain is built from sorted neighbours:
    // indexes 2, 0, 1 become 0 to 1, then 1 to 2. With fewer than two entries the loop does
    // nothing.
    std::sort(tabs.begin(), tabs.end());
    for (std::size_t i = 1; i < tabs.size(); ++i)
        QWidget::setTabOrder(tabs[i - 1].second, tabs[i].second);

    for (const PendingPicture& p : pending) {
        // result() waits for the task if it is still running. By now all tasks have had the time
        // of the widget building to work.
        const QImage picture = decoding.value(p.path).result();
        if (picture.isNull())
            throw StartupError(QStringLiteral("%1, field \"picture\": \"%2\" can't be decoded")
                                   .arg(p.control->path(), p.path)
                                   .toStdString());
        assignPicture(p.control, picture);
    }
    return w;
}

// Returns the first control of that name. The array flag must match how the control was described,
// so a handler without an index cannot be bound to an array, nor the other way round.
Control* Window::find(const QString& name, bool array) const {
    const auto it = byName_.constFind(name);
    if (it == byName_.constEnd() || it->empty())
        throw StartupError(QStringLiteral("the window has no control \"%1\"").arg(name).toStdString());
    if (it->front()->isArrayElement() != array)
        throw StartupError((array ? QStringLiteral("\"%1\" is a single control, not a control array")
                                  : QStringLiteral("\"%1\" is a control array, not a single control"))
                               .arg(name)
                               .toStdString());
    return it->front();
}

std::vector<Control*> Window::bind(const QString& name, bool array, Event event) {
    // Called for its checks alone: it throws on an unknown name or the wrong kind.
    find(name, array);
    const std::vector<Control*>& elements = byName_.value(name);
    for (Control* c : elements) {
        if (!(listed_.value(c->path()) & unsigned(event)))
            throw StartupError(
                QStringLiteral("%1: a %2 handler is bound, but the description lists no such event")
                    .arg(c->path(), eventName(event))
                    .toStdString());
        // Recorded per path and not per name, because start compares the masks record by record.
        bound_[c->path()] |= unsigned(event);
    }
    return elements;
}

void Window::onLoad(std::function<void()> handler) {
    // Load belongs to the window itself, so the check uses its own record instead of going through
    // bind.
    if (!description_.handles(Event::Load))
        throw StartupError(
            QStringLiteral("%1: a Load handler is bound, but the description lists no such event")
                .arg(description_.path)
                .toStdString());
    bound_[description_.path] |= unsigned(Event::Load);
    load_ = std::move(handler);
}

void Window::onClick(const QString& name, std::function<void()> handler) {
    for (Control* c : bind(name, false, Event::Click))
        c->clickHandler = handler;
}

void Window::onArrayClick(const QString& name, std::function<void(std::int16_t)> handler) {
    // Each element gets its own wrapper with its index copied in, so a click on element 3 calls
    // handler(3).
    for (Control* c : bind(name, true, Event::Click))
        c->clickHandler = [handler, index = c->index()] { handler(index); };
}

void Window::onMouseMove(const QString& name, std::function<void(const MouseArgs&)> handler) {
    for (Control* c : bind(name, false, Event::MouseMove)) {
        c->mouseMoveHandler = handler;
        // Without tracking, Qt sends move events only while a mouse button is held down.
        c->widget()->setMouseTracking(true);
    }
}

void Window::onArrayMouseMove(const QString& name,
                              std::function<void(std::int16_t, const MouseArgs&)> handler) {
    for (Control* c : bind(name, true, Event::MouseMove)) {
        c->mouseMoveHandler = [handler, index = c->index()](const MouseArgs& a) { handler(index, a); };
        c->widget()->setMouseTracking(true);
    }
}

void Window::onChange(const QString& name, std::function<void()> handler) {
    for (Control* c : bind(name, false, Event::Change))
        c->changeHandler = handler;
}

// Reaches the movies that build has collected, so it has an effect only on a finished window.
void Window::setMovieUrlHandler(const std::function<void(const QString&)>& handler) {
    for (MovieControl* m : movies_)
        m->setOpenUrlHandler(handler);
}

void Window::start() {
    forEachRecord(description_, [&](const ControlRecord& r) {
        // Keeps the bits that are listed but not bound: with Click and Change listed and only
        // Click bound, Change is left and named in the error.
        const unsigned missing = r.events & ~bound_.value(r.path);
        for (Event e : {Event::Load, Event::Click, Event::MouseMove, Event::Change})
            if (missing & unsigned(e))
                throw StartupError(QStringLiteral("%1: the description lists a %2 event that has no handler")
                                       .arg(r.path, eventName(e))
                                       .toStdString());
    });
    // Load runs before the window is shown, so what it changes is in place at the first display.
    // It goes through dispatch, so an error in it is reported and ends the program.
    if (load_)
        dispatch(load_);
    form_->show();
}

void prepareApplication() {
    // create returns null if the style is not available, and the application then keeps its own.
    // setStyle takes over the style object, which stays alive for the palette read after it.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
}

} // namespace forms
