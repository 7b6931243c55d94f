#pragma once

#include "assets.h"
#include "controls.h"
#include "description.h"
#include "runtime.h"

#include <QHash>

#include <memory>
#include <vector>

namespace forms {

class MovieControl;

// The elements of a control array, by their 16-bit index. Fetching an index that has no element is a
// run-time error.
template <class T> class ControlArray {
public:
    ControlArray() = default;
    ControlArray(QString name, QHash<std::int16_t, T*> elements)
        : name_(std::move(name)), elements_(std::move(elements)) {}

    T& operator()(std::int16_t index) const {
        const auto it = elements_.constFind(index);
        if (it == elements_.constEnd())
            throw RuntimeError(error::ElementMissing,
                               QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return **it;
    }
    bool contains(std::int16_t index) const { return elements_.contains(index); }
    qsizetype size() const { return elements_.size(); }
    const QString& name() const { return name_; }

private:
    QString name_;
    QHash<std::int16_t, T*> elements_;
};

// A window built from its description: the form and every control in it, and the handlers bound to their
// events.
class Window {
public:
    // Builds every control. Pictures are decoded in parallel while the widgets are made, all before this
    // returns. Throws StartupError if an asset can't be read.
    static std::unique_ptr<Window> build(const ControlRecord& description, const AssetSource& assets);

    // Reads and checks the description, then builds it; throws StartupError with the loader's message.
    static std::unique_ptr<Window> load(const QByteArray& json, const AssetSource& assets);

    ~Window();

    FormWindow& form() const { return *form_; }
    const ControlRecord& description() const { return description_; }

    // A single control by name, of the class the caller expects; StartupError if there is none.
    template <class T> T& control(const QString& name) const {
        T* c = dynamic_cast<T*>(find(name, false));
        if (!c)
            throw StartupError(QStringLiteral("the window has no control \"%1\" of the expected class")
                                   .arg(name)
                                   .toStdString());
        return *c;
    }

    // A control array by name; StartupError if there is none.
    template <class T> ControlArray<T> array(const QString& name) const {
        find(name, true);
        QHash<std::int16_t, T*> elements;
        for (Control* c : controls_)
            if (c->isArrayElement() && c->name() == name) {
                T* t = dynamic_cast<T*>(c);
                if (!t)
                    throw StartupError(QStringLiteral("the elements of \"%1\" are not of the expected class")
                                           .arg(name)
                                           .toStdString());
                elements.insert(c->index(), t);
            }
        return ControlArray<T>(name, std::move(elements));
    }

    // Every control, in description order.
    const std::vector<Control*>& controls() const { return controls_; }

    // Binding handlers. Each names a control (or array) whose record lists the event; anything else is a
    // StartupError.
    void onLoad(std::function<void()> handler);
    void onClick(const QString& name, std::function<void()> handler);
    void onArrayClick(const QString& name, std::function<void(std::int16_t index)> handler);
    void onMouseMove(const QString& name, std::function<void(const MouseArgs&)> handler);
    void onArrayMouseMove(const QString& name,
                          std::function<void(std::int16_t index, const MouseArgs&)> handler);
    void onChange(const QString& name, std::function<void()> handler);

    // Where requests of a movie to open an address go.
    void setMovieUrlHandler(const std::function<void(const QString&)>& handler);

    // Checks that every event the description lists has a handler (StartupError if not), raises Load and
    // shows the window.
    void start();

private:
    Window() = default;
    Control* find(const QString& name, bool array) const;
    std::vector<Control*> bind(const QString& name, bool array, Event event);

    ControlRecord description_;
    std::unique_ptr<FormWindow> form_;
    std::vector<Control*> controls_;
    std::vector<MovieControl*> movies_;
    QHash<QString, std::vector<Control*>> byName_;
    std::function<void()> load_;
    QHash<QString, unsigned> listed_; // path -> events the description lists
    QHash<QString, unsigned> bound_;  // path -> events with a handler
};

// Prepares the application for windows that look the same on every desktop: one fixed widget style and
// its own palette.
void prepareApplication();

} // namespace forms
