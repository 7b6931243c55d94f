/*
 * Plays a movie by keeping a tree of display objects under root_ in step with each clip's current
 * frame. A start, tick or goto changes the tree from the display tags at once but merely queues
 * the frame's actions; runQueue then runs them list by list through a Machine, whose gotos change
 * the tree and queue further lists. Clips made on the way wait in newClips_ until queueNewClips
 * queues their first-frame actions behind those of the frame that placed them. Objects and queued
 * lists point into the shared Movie, which movie_ keeps alive.
 */
#include "player.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace movie {

namespace {

// Folds A to Z alone, whatever the locale, so the bytes of multi-byte characters pass unchanged.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), lowerAscii);
    return text;
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A number as the version-4 machine reads one from a string: the whole text (blanks around it aside) must
// be a number, anything else counts as 0.
double numberOf(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    if (begin == end) {
        return 0;
    }
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // from_chars takes a minus sign but no plus sign, so a leading plus is stepped over here.
    if (*first == '+') {
        ++first;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(first, last, value);
    // Demands that the whole text was used: "12" gives 12, while "12px" stops early and gives 0. A
    // value out of range for a double also gives 0.
    if (error != std::errc() || stop != last) {
        return 0;
    }
    return value;
}

double toNumber(const Value& v) {
    return v.kind == Value::Kind::Number ? v.number : numberOf(v.text);
}

std::string numberText(double n) {
    if (std::isnan(n)) {
        return "NaN";
    }
    if (std::isinf(n)) {
        return n > 0 ? "Infinity" : "-Infinity";
    }
    char text[32];
    // Whole numbers below 1e15 print without exponent or decimals, so 3.0 becomes "3". The rest
    // get 15 significant digits, which hides binary rounding: 0.1 + 0.2 prints as "0.3".
    if (n == std::trunc(n) && std::fabs(n) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", n);
    } else {
        std::snprintf(text, sizeof text, "%.15g", n);
    }
    return text;
}

std::string toText(const Value& v) {
    return v.kind == Value::Kind::String ? v.text : numberText(v.number);
}

Value number(double n) {
    return Value{Value::Kind::Number, n, {}};
}
// Strings the actions make are cut to a bounded length, so that a loop doubling one cannot exhaust memory.
Value text(std::string s) {
    if (s.size() > Player::maxText) {
        s.resize(Player::maxText);
    }
    return Value{Value::Kind::String, 0, std::move(s)};
}
// The machine has no boolean kind; comparisons yield the numbers 1 and 0.
Value truth(bool b) {
    return number(b ? 1 : 0);
}

// Drops the fraction and clamps before the cast, since casting a double outside the integer's
// range is undefined; infinities end at a bound. NaN gives 0 even when low is above 0, so a caller
// with such a bound must cope with 0.
std::int64_t toInteger(double n, std::int64_t low, std::int64_t high) {
    if (std::isnan(n)) {
        return 0;
    }
    return static_cast<std::int64_t>(
        std::clamp(std::trunc(n), static_cast<double>(low), static_cast<double>(high)));
}

// Turns a factor into the raw fixed-point form of the matrix, where Matrix::one stands for 1.0.
// The bounds of 2^30 either way keep the result inside 32 bits.
std::int32_t toFixed(double n) {
    return static_cast<std::int32_t>(
        toInteger(std::round(n * Matrix::one), -(std::int64_t{1} << 30), std::int64_t{1} << 30));
}

// Empty text is not a number here, and neither is "-3"; frameOf looks up both as labels.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One FNV-1a step for each of the eight bytes, lowest byte first, so the result doesn't depend on
// the byte order of the machine.
void hashInto(std::uint64_t& h, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        h ^= (value >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
}

void hashObject(std::uint64_t& h, const DisplayObject& o) {
    // A hidden object adds nothing, and its children are skipped with it, so changes inside a
    // hidden clip leave the signature alone.
    if (!o.visible) {
        return;
    }
    hashInto(h, o.depth);
    hashInto(h, o.character);
    const Matrix& m = o.matrix;
    for (std::int32_t v : {m.scaleX, m.scaleY, m.skew0, m.skew1, m.translateX, m.translateY}) {
        hashInto(h, static_cast<std::uint32_t>(v));
    }
    for (int i = 0; i < 4; ++i) {
        hashInto(h, static_cast<std::uint32_t>(o.colorTransform.mult[i]));
        hashInto(h, static_cast<std::uint32_t>(o.colorTransform.add[i]));
    }
    hashInto(h, o.clipDepth);
    // The count goes in before the children, so that a child and a following sibling don't hash
    // like two siblings or a deeper nesting.
    hashInto(h, o.children.size());
    for (const auto& [depth, child] : o.children) {
        hashObject(h, *child);
    }
}

// Copies the object and everything below it, so the entry stays valid when the player moves on.
DisplayEntry entryOf(const DisplayObject& o) {
    DisplayEntry e{o.depth, o.character, o.matrix, o.colorTransform, o.ratio, o.clipDepth, o.name, {}};
    for (const auto& [depth, child] : o.children) {
        e.children.push_back(entryOf(*child));
    }
    return e;
}

} // namespace

// A running Machine can still hold a child when its parent goes away. Clearing the plain parent
// pointers keeps such a child from reaching freed memory; it then counts as detached.
DisplayObject::~DisplayObject() {
    for (auto& [depth, child] : children) {
        child->parent = nullptr;
    }
    // Pairs with the increment in instantiate. The root is made without a counter and isn't
    // counted.
    if (liveCount_ != nullptr) {
        --*liveCount_;
    }
}

// The stack machine that runs frame actions: version-3 timeline actions and the version-4 stack actions.
class Player::Machine {
public:
    // target_ copies origin_ after the argument was moved into it, which relies on origin_ being
    // declared before target_.
    Machine(Player& player, ObjectPtr origin) : p_(player), origin_(std::move(origin)), target_(origin_) {}

    void run(const ActionList& list, int callDepth);

private:
    Value pop() {
        // Popping an empty stack gives a default Value instead of failing, so an unbalanced action
        // list can't underflow.
        if (stack_.empty()) {
            return Value{};
        }
        Value v = std::move(stack_.back());
        stack_.pop_back();
        return v;
    }
    double popNumber() { return toNumber(pop()); }
    std::string popText() { return toText(pop()); }
    bool push(Value v) {
        // The Push action ends its list when the stack is full. The other actions that push have
        // popped a value first and so have room, except GetTime, whose result is then dropped.
        if (stack_.size() >= maxStack) {
            return false;
        }
        stack_.push_back(std::move(v));
        return true;
    }

    ObjectPtr resolve(const std::string& path) const;
    void setTarget(const std::string& path) { target_ = path.empty() ? origin_ : resolve(path); }
    // Splits "path:name" into the clip it names and the name.
    ObjectPtr scope(const std::string& reference, std::string& name) const;
    // The clip and frame a goto or a call names: a number (1-based, plus the scene bias), or a frame number
    // or label after an optional "path:". False when there is no such clip or label.
    bool frameOf(const Value& where, std::uint16_t bias, ObjectPtr& clip, std::size_t& frame) const;
    Value property(const DisplayObject& clip, int index) const;
    void setProperty(DisplayObject& clip, int index, const Value& value);
    void gotoFrame(DisplayObject& clip, std::size_t frame, bool play);
    std::string pathOf(const DisplayObject& clip) const;

    Player& p_;
    // Holds the clip for as long as its list runs, even if an action removes it from the tree.
    ObjectPtr origin_;
    // Null after a SetTarget to a clip that doesn't exist. Timeline actions then do nothing until
    // another SetTarget finds a clip or an empty path returns to origin_.
    ObjectPtr target_;
    std::vector<Value> stack_;
};

// Walks the path one segment at a time, from the root after a leading '/', otherwise from the
// current target, or from origin_ if that is null. "/menu/item" goes root, menu, item; "../item"
// goes to the parent, then item. Each clip it steps to has a timeline, so callers use
// clip->timeline unchecked.
Player::ObjectPtr Player::Machine::resolve(const std::string& path) const {
    ObjectPtr clip = target_ ? target_ : origin_;
    std::size_t i = 0;
    if (!path.empty() && path[0] == '/') {
        clip = p_.root_;
        i = 1;
    }
    while (clip && i <= path.size()) {
        std::size_t end = path.find('/', i);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string segment = path.substr(i, end - i);
        i = end + 1;
        // Skips the empty pieces left by an empty path, a doubled slash or a trailing one, so
        // "/menu/" means "/menu" and "" means the starting clip.
        if (segment.empty() || segment == ".") {
            continue;
        }
        if (segment == ".." || equalIgnoringCase(segment, "_parent")) {
            // Going above the root gives null, which ends the walk and fails the whole path.
            clip = clip->parent != nullptr ? clip->parent->shared_from_this() : nullptr;
        } else if (equalIgnoringCase(segment, "_root") || equalIgnoringCase(segment, "_level0")) {
            clip = p_.root_;
        } else {
            ObjectPtr found;
            for (const auto& [depth, child] : clip->children) {
                // Shapes and other objects without a timeline can't be addressed, even if they
                // have a name.
                if (child->timeline != nullptr && equalIgnoringCase(child->name, segment)) {
                    found = child;
                    break;
                }
            }
            clip = found;
        }
    }
    return clip;
}

Player::ObjectPtr Player::Machine::scope(const std::string& reference, std::string& name) const {
    // Splits at the last colon: "/menu:Count" gives the clip at "/menu" and the name "count".
    // Names are lower-cased for reading and writing alike, which makes variables case-insensitive.
    const std::size_t colon = reference.rfind(':');
    if (colon == std::string::npos) {
        name = lowerCase(reference);
        return target_ ? target_ : origin_;
    }
    name = lowerCase(reference.substr(colon + 1));
    return resolve(reference.substr(0, colon));
}

bool Player::Machine::frameOf(const Value& where, std::uint16_t bias, ObjectPtr& clip,
                              std::size_t& frame) const {
    clip = target_;
    std::int64_t wanted = 0;
    if (where.kind == Value::Kind::Number) {
        wanted = toInteger(where.number, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
    } else {
        std::string rest = where.text;
        const std::size_t colon = rest.rfind(':');
        if (colon != std::string::npos) {
            clip = resolve(rest.substr(0, colon));
            rest = rest.substr(colon + 1);
        }
        if (!clip) {
            return false;
        }
        if (allDigits(rest)) {
            wanted = toInteger(numberOf(rest), 0, std::numeric_limits<std::int32_t>::max());
        } else {
            // A label gives its frame directly; the bias is added to numbers alone. frameOfLabel
            // answers 0 for an unknown label, which frames counted from 1 leave free.
            frame = clip->timeline->frameOfLabel(rest);
            return frame != 0;
        }
    }
    if (!clip) {
        return false;
    }
    wanted += bias;
    // Lifts 0 and negative numbers to frame 1 but sets no upper limit: gotoFrame clamps to the
    // last frame, and Call checks for itself.
    frame = static_cast<std::size_t>(std::max<std::int64_t>(wanted, 1));
    return true;
}

std::string Player::Machine::pathOf(const DisplayObject& clip) const {
    if (clip.parent == nullptr) {
        return "/";
    }
    std::string path;
    // Climbs to the root and puts each name in front, giving "/menu/item". The root has no name in
    // the path and is "/" alone.
    for (const DisplayObject* o = &clip; o->parent != nullptr; o = o->parent) {
        path = "/" + o->name + path;
    }
    return path;
}

Value Player::Machine::property(const DisplayObject& clip, int index) const {
    const Matrix& m = clip.matrix;
    switch (index) {
    case 0:
        // Positions are stored in twips, 20 to a pixel, and scripts see pixels.
        return number(m.translateX / 20.0);
    case 1:
        return number(m.translateY / 20.0);
    case 2:
        // The scale is the length of the matrix column, so it reads the same however the clip is
        // turned; an unscaled clip gives 100.
        return number(std::hypot(double(m.scaleX), double(m.skew0)) * 100.0 / Matrix::one);
    case 3:
        return number(std::hypot(double(m.skew1), double(m.scaleY)) * 100.0 / Matrix::one);
    case 4:
        return number(double(clip.frame));
    case 5:
    case 12:
        return number(double(clip.timeline->frames.size()));
    case 6:
        // A multiplier of 256 means fully opaque, so 128 reads as 50 percent.
        return number(clip.colorTransform.mult[3] * 100.0 / 256.0);
    case 7:
        return truth(clip.visible);
    case 10:
        // The angle of the turned x axis, in degrees from -180 to 180.
        return number(std::atan2(double(m.skew0), double(m.scaleX)) * 180.0 / 3.14159265358979323846);
    case 11:
        return text(pathOf(clip));
    case 13:
        return text(clip.name);
    case 16:
    case 17:
        return number(1);
    case 18:
        return number(5);
    default:
        return text("");
    }
}

void Player::Machine::setProperty(DisplayObject& clip, int index, const Value& value) {
    Matrix& m = clip.matrix;
    const double v = toNumber(value);
    // The matrix stores neither scales nor angle, so all three are worked out first; changing one
    // then puts the other two back in unchanged.
    const double scaleX = std::hypot(double(m.scaleX), double(m.skew0)) / Matrix::one;
    const double scaleY = std::hypot(double(m.skew1), double(m.scaleY)) / Matrix::one;
    double rotation = std::atan2(double(m.skew0), double(m.scaleX));
    // Writes all four terms together, because scale and angle share them. At 90 degrees a scale of
    // 1 leaves scaleX and scaleY at 0 and puts Matrix::one into skew0 and its negative into skew1.
    auto compose = [&](double sx, double sy, double r) {
        m.scaleX = toFixed(sx * std::cos(r));
        m.skew0 = toFixed(sx * std::sin(r));
        m.skew1 = toFixed(-sy * std::sin(r));
        m.scaleY = toFixed(sy * std::cos(r));
    };
    const std::int64_t twipLimit = std::int64_t{1} << 30;
    switch (index) {
    case 0:
        // Rounds to the nearest twip: 12.34 pixels are 246.8 twips, stored as 247. The limit keeps
        // the value inside 32 bits.
        m.translateX = static_cast<std::int32_t>(toInteger(std::round(v * 20), -twipLimit, twipLimit));
        break;
    case 1:
        m.translateY = static_cast<std::int32_t>(toInteger(std::round(v * 20), -twipLimit, twipLimit));
        break;
    case 2:
        compose(v / 100.0, scaleY, rotation);
        break;
    case 3:
        compose(scaleX, v / 100.0, rotation);
        break;
    case 6:
        clip.colorTransform.mult[3] = static_cast<std::int32_t>(toInteger(v * 2.56, -65536, 65536));
        break;
    case 7:
        clip.visible = v != 0;
        break;
    case 10:
        // The sine and cosine of an infinite angle are NaN, which toFixed turns into 0 and so
        // would flatten the clip to nothing; such input counts as 0 degrees.
        rotation = std::isfinite(v) ? v * 3.14159265358979323846 / 180.0 : 0.0;
        compose(scaleX, scaleY, rotation);
        break;
    case 13:
        clip.name = toText(value);
        break;
    default:
        break;
    }
}

void Player::Machine::gotoFrame(DisplayObject& clip, std::size_t frame, bool play) {
    p_.gotoFrame(clip, frame);
    clip.playing = play;
}

void Player::Machine::run(const ActionList& list, int callDepth) {
    std::size_t pc = 0;
    while (pc < list.size()) {
        // The step budget is shared by every list of one runQueue call, nested calls included, so
        // an endless Jump loop comes to an end. Clearing the queue drops the waiting lists too,
        // and callers up the chain find the budget at 0 and return as well.
        if (p_.stepsLeft_ == 0) {
            p_.queue_.clear();
            return;
        }
        --p_.stepsLeft_;
        const Action& a = list[pc];
        // Moves on before the action runs, so that Jump and If can simply overwrite pc. A branch
        // at or beyond the end of the list finishes it.
        ++pc;
        // Fetched anew for each action, since SetTarget may have changed target_, which also keeps
        // the object alive meanwhile.
        DisplayObject* target = target_.get();
        switch (a.code) {
        case action::NextFrame:
            if (target != nullptr) {
                // On the last frame the goto clamps to the same frame, so the clip just stops.
                gotoFrame(*target, target->frame + 1, false);
            }
            break;
        case action::PreviousFrame:
            if (target != nullptr) {
                gotoFrame(*target, target->frame > 1 ? target->frame - 1 : 1, false);
            }
            break;
        case action::Play:
            if (target != nullptr) {
                target->playing = true;
            }
            break;
        case action::Stop:
            if (target != nullptr) {
                target->playing = false;
            }
            break;
        case action::ToggleQuality:
            if (p_.toggleQuality_) {
                p_.toggleQuality_();
            }
            break;
        case action::GotoFrame:
            if (target != nullptr) {
                // The stored number counts from 0, frames from 1.
                gotoFrame(*target, std::size_t{a.number} + 1, false);
            }
            break;
        case action::GoToLabel:
            if (target != nullptr) {
                if (const std::size_t frame = target->timeline->frameOfLabel(a.text); frame != 0) {
                    gotoFrame(*target, frame, false);
                }
            }
            break;
        case action::GetURL:
            p_.openUrl(a.text, a.text2);
            break;
        case action::SetTarget:
            setTarget(a.text);
            break;
        case action::SetTarget2:
            setTarget(popText());
            break;
        case action::WaitForFrame2:
            // Removes the frame operand and goes on with the next action, as no frame is ever
            // waited for.
            pop();
            break;
        case action::Push:
            for (const Value& v : a.values) {
                if (!push(v)) {
                    return;
                }
            }
            break;
        case action::Pop:
            pop();
            break;
        case action::Add:
        case action::Subtract:
        case action::Multiply:
        case action::Divide:
        case action::Equals:
        case action::Less:
        case action::And:
        case action::Or: {
            // The right operand was pushed last and comes off first: pushing 10, then 4, then
            // Subtract gives y = 10, x = 4 and the result 6. The order matters for Subtract,
            // Divide and Less.
            const double x = popNumber();
            const double y = popNumber();
            switch (a.code) {
            case action::Add:
                push(number(y + x));
                break;
            case action::Subtract:
                push(number(y - x));
                break;
            case action::Multiply:
                push(number(y * x));
                break;
            case action::Divide:
                // Division by zero yields a text, which counts as 0 if it is later used as a
                // number.
                push(x == 0 ? text("#ERROR#") : number(y / x));
                break;
            case action::Equals:
                push(truth(y == x));
                break;
            case action::Less:
                push(truth(y < x));
                break;
            case action::And:
                push(truth(y != 0 && x != 0));
                break;
            default:
                push(truth(y != 0 || x != 0));
                break;
            }
            break;
        }
        case action::Not:
            push(truth(popNumber() == 0));
            break;
        case action::StringEquals:
        case action::StringLess:
        case action::StringAdd: {
            const std::string x = popText();
            const std::string y = popText();
            if (a.code == action::StringEquals) {
                push(truth(y == x));
            } else if (a.code == action::StringLess) {
                push(truth(y < x));
            } else {
                push(text(y + x));
            }
            break;
        }
        case action::StringLength:
        case action::MBStringLength:
            push(number(double(popText().size())));
            break;
        case action::StringExtract:
        case action::MBStringExtract: {
            // Operands come off as count, index, string, and the index counts from 1: "hello", 2,
            // 3 gives "ell". A negative count takes the rest of the string.
            const std::int64_t count = toInteger(popNumber(), -1, std::numeric_limits<std::int32_t>::max());
            const std::int64_t index = toInteger(popNumber(), 1, std::numeric_limits<std::int32_t>::max());
            const std::string s = popText();
            const auto start = static_cast<std::size_t>(index - 1);
            // The test keeps substr from throwing on a start past the end. It also catches an
            // index of 0, which a NaN gives: start wraps to a huge value and the result is empty.
            push(text(start < s.size() ? s.substr(start, count < 0 ? std::string::npos : std::size_t(count))
                                       : ""));
            break;
        }
        case action::ToInteger:
            push(number(double(toInteger(popNumber(), std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()))));
            break;
        case action::CharToAscii:
        case action::MBCharToAscii: {
            const std::string s = popText();
            // Without the unsigned cast, bytes from 128 up would come out negative where char is
            // signed.
            push(number(s.empty() ? 0 : static_cast<unsigned char>(s[0])));
            break;
        }
        case action::AsciiToChar:
        case action::MBAsciiToChar: {
            const auto code = static_cast<char>(toInteger(popNumber(), 0, 255));
            push(text(code == 0 ? std::string() : std::string(1, code)));
            break;
        }
        case action::GetVariable: {
            std::string name;
            const ObjectPtr clip = scope(popText(), name);
            // An unknown clip or variable reads as empty text, so exactly one value is pushed in
            // each case.
            Value value = text("");
            if (clip) {
                if (const auto found = clip->variables.find(name); found != clip->variables.end()) {
                    value = found->second;
                }
            }
            push(std::move(value));
            break;
        }
        case action::SetVariable: {
            Value value = pop();
            std::string name;
            const ObjectPtr clip = scope(popText(), name);
            // At the limit a clip takes no new names, but the variables it already has can still
            // be changed.
            if (clip && (clip->variables.count(name) != 0 || clip->variables.size() < maxVariables)) {
                clip->variables[name] = std::move(value);
            }
            break;
        }
        case action::GetProperty: {
            // The clamp makes the cast to int safe; its ends, -1 and 64, match no property, so
            // numbers beyond them read as empty text.
            const int index = static_cast<int>(toInteger(popNumber(), -1, 64));
            const std::string path = popText();
            // An empty path means the current target, which may be null; unlike resolve, this
            // doesn't fall back to origin_.
            const ObjectPtr clip = path.empty() ? target_ : resolve(path);
            push(clip ? property(*clip, index) : text(""));
            break;
        }
        case action::SetProperty: {
            const Value value = pop();
            const int index = static_cast<int>(toInteger(popNumber(), -1, 64));
            const std::string path = popText();
            if (const ObjectPtr clip = path.empty() ? target_ : resolve(path)) {
                setProperty(*clip, index, value);
            }
            break;
        }
        case action::CloneSprite: // this player makes no clips at run time
            // The three operands still have to come off, or later actions would work on the wrong
            // values.
            pop();
            pop();
            pop();
            break;
        case action::RemoveSprite:
        case action::Trace:
            pop();
            break;
        case action::StartDrag: {
            pop();
            pop();
            // The third operand tells whether four more follow, so the number of pops depends on
            // it.
            if (popNumber() != 0) {
                for (int i = 0; i < 4; ++i) {
                    pop();
                }
            }
            break;
        }
        case action::RandomNumber: {
            const std::int64_t limit = toInteger(popNumber(), 0, std::numeric_limits<std::int32_t>::max());
            // Gives 0 to limit - 1; a limit of 0 gives 0 and avoids a division by zero.
            push(number(limit > 0 ? double(p_.random_() % static_cast<std::uint64_t>(limit)) : 0.0));
            break;
        }
        case action::GetTime: {
            // Movie time, not wall time: at 12 frames a second, 6 ticks are 500 ms. The lower
            // bound keeps a rate of 0 from dividing by zero.
            const double fps = std::max(p_.movie_->framesPerSecond(), 1.0 / 256.0);
            push(number(std::floor(double(p_.tick_) * 1000.0 / fps)));
            break;
        }
        case action::Jump:
            pc = a.branch;
            break;
        case action::If:
            if (popNumber() != 0) {
                pc = a.branch;
            }
            break;
        case action::Call: {
            ObjectPtr clip;
            std::size_t frame = 0;
            // The upper frame check is needed because frameOf leaves large numbers unclamped, and
            // the depth limit stops frames that call each other.
            if (frameOf(pop(), 0, clip, frame) && callDepth < maxCallDepth &&
                frame <= clip->timeline->frames.size()) {
                for (const ActionList& called : clip->timeline->frames[frame - 1].actions) {
                    // Runs at once, not through the queue, with a stack and target of its own; the
                    // caller's are untouched and the clip's current frame doesn't change.
                    Machine(p_, clip).run(called, callDepth + 1);
                }
            }
            break;
        }
        case action::GotoFrame2: {
            ObjectPtr clip;
            std::size_t frame = 0;
            if (frameOf(pop(), a.number, clip, frame)) {
                gotoFrame(*clip, frame, (a.flags & 0x01) != 0);
            }
            break;
        }
        case action::GetURL2: {
            const std::string window = popText();
            // The window lies on top of the URL, so it must be popped first.
            const std::string url = popText();
            // Loading variables or a movie into a clip is not offered.
            if ((a.flags & 0xC0) == 0) {
                p_.openUrl(url, window);
            }
            break;
        }
        default: // StopSounds, WaitForFrame (everything is loaded), EndDrag and actions this player ignores
            break;
        }
    }
}

Player::Player(std::shared_ptr<const Movie> movie) : movie_(std::move(movie)) {
    root_ = std::make_shared<DisplayObject>();
    root_->timeline = &movie_->root;
    root_->kind = CharacterKind::Sprite;
}

Player::~Player() {
    queue_.clear();
}

void Player::start() {
    if (started_) {
        return;
    }
    started_ = true;
    // Shows frame 1 completely before any action runs, then queues the root's actions ahead of
    // those of the clips it placed.
    applyDisplayTags(*root_, 1);
    root_->frame = 1;
    queueFrameActions(*root_, 1);
    queueNewClips();
    runQueue();
}

void Player::tick() {
    // The first tick shows frame 1 without advancing, so no frame is skipped; tick_ stays as it
    // was.
    if (!started_) {
        start();
        return;
    }
    // Raised before the tree advances, so clips placed in this tick carry the new number and
    // advance can tell them from older ones.
    ++tick_;
    advance(*root_);
    runQueue();
}

void Player::advance(DisplayObject& clip) {
    if (clip.createdTick == tick_ && &clip != root_.get()) {
        return; // placed during this tick: already on its first frame
    }
    const std::size_t frames = clip.timeline->frames.size();
    // A single-frame clip has nowhere to go, so its actions don't run again on each tick. Its
    // child sprites still advance below.
    if (clip.playing && frames > 1) {
        if (clip.frame < frames) {
            applyDisplayTags(clip, clip.frame + 1);
            clip.frame += 1;
            queueFrameActions(clip, clip.frame);
        } else if (&clip == root_.get() && !loop_) {
            clip.playing = false;
        } else {
            // Looping rebuilds frame 1 instead of clearing the list, so a sprite that is in frame
            // 1 anyway keeps playing through the loop.
            rebuild(clip, 1);
            queueFrameActions(clip, 1);
        }
        queueNewClips();
    }
    // Gathered after the clip's own step, so sprites that step removed are not advanced. The
    // shared pointers keep each one alive during the pass.
    std::vector<ObjectPtr> sprites;
    for (const auto& [depth, child] : clip.children) {
        if (child->timeline != nullptr) {
            sprites.push_back(child);
        }
    }
    for (const ObjectPtr& sprite : sprites) {
        advance(*sprite);
    }
}

void Player::play() {
    start();
    // Set after start has run the first frame's actions, so it wins over a Stop among them.
    root_->playing = true;
}

void Player::stop() {
    start();
    root_->playing = false;
}

void Player::gotoFrame(std::size_t frame, bool playAfter) {
    start();
    gotoFrame(*root_, frame);
    // Set before the queue runs, so a Play or Stop action in the target frame has the last word.
    root_->playing = playAfter;
    runQueue();
}

bool Player::gotoLabel(const std::string& label, bool playAfter) {
    // Looked up before anything else, so an unknown label changes nothing and doesn't even start
    // the movie.
    const std::size_t frame = movie_->root.frameOfLabel(label);
    if (frame == 0) {
        return false;
    }
    gotoFrame(frame, playAfter);
    return true;
}

void Player::nextFrame() {
    start();
    gotoFrame(root_->frame + 1, false);
}

void Player::previousFrame() {
    start();
    gotoFrame(root_->frame > 1 ? root_->frame - 1 : 1, false);
}

// Moves the clip and queues actions without running them; the public gotoFrame or the runQueue
// already under way does that. The timeline must have at least one frame.
void Player::gotoFrame(DisplayObject& clip, std::size_t frame) {
    const std::size_t frames = clip.timeline->frames.size();
    frame = std::clamp<std::size_t>(frame, 1, frames);
    // A goto to the current frame does nothing; in particular its actions don't run again.
    if (frame == clip.frame) {
        return;
    }
    if (frame > clip.frame) {
        // Display tags are changes against the frame before, so none may be left out: going from 3
        // to 6 applies 4, 5 and 6. Of the actions, just those of 6 are queued.
        for (std::size_t f = clip.frame + 1; f <= frame; ++f) {
            applyDisplayTags(clip, f);
        }
        clip.frame = frame;
    } else {
        rebuild(clip, frame);
    }
    queueFrameActions(clip, frame);
    queueNewClips();
}

// Applies one frame's changes in stored order, so a depth can be freed and filled again within a
// frame. The frame counts from 1 and must exist.
void Player::applyDisplayTags(DisplayObject& clip, std::size_t frame) {
    for (const DisplayTag& tag : clip.timeline->frames[frame - 1].display) {
        if (const auto* remove = std::get_if<RemoveObject>(&tag)) {
            if (const auto found = clip.children.find(remove->depth); found != clip.children.end()) {
                detach(*found->second);
                clip.children.erase(found);
            }
        } else {
            applyPlace(clip, std::get<PlaceObject>(tag));
        }
    }
}

void Player::modify(DisplayObject& object, const PlaceObject& place) {
    // Fields the tag leaves out keep their value, which lets this serve both new objects and
    // moves.
    if (place.matrix) {
        object.matrix = *place.matrix;
    }
    if (place.colorTransform) {
        object.colorTransform = *place.colorTransform;
    }
    if (place.ratio) {
        object.ratio = *place.ratio;
    }
    if (place.name) {
        object.name = *place.name;
    }
    if (place.clipDepth) {
        object.clipDepth = *place.clipDepth;
    }
}

// A null parent marks an object as off the tree even while something still holds it; queueNewClips
// relies on this.
void Player::detach(DisplayObject& object) {
    object.parent = nullptr;
}

void Player::applyPlace(DisplayObject& clip, const PlaceObject& place) {
    const auto found = clip.children.find(place.depth);
    if (found == clip.children.end()) {
        // A move of an empty depth does nothing; a replacement there places the character.
        if (place.character) {
            if (ObjectPtr object = instantiate(clip, place, nullptr)) {
                clip.children.emplace(place.depth, std::move(object));
            }
        }
        return;
    }
    if (!place.move) {
        return; // the depth is taken: the placement is ignored
    }
    DisplayObject& old = *found->second;
    // With the same character the object is merely modified, so a sprite keeps its frame and
    // variables. A different one makes a new object that inherits what the tag leaves out; if it
    // can't be made, the old one stays.
    if (place.character && *place.character != old.character) {
        if (ObjectPtr object = instantiate(clip, place, &old)) {
            // Must come before the assignment, which may destroy the old object.
            detach(old);
            found->second = std::move(object);
        }
        return;
    }
    modify(old, place);
}

Player::ObjectPtr Player::instantiate(DisplayObject& parent, const PlaceObject& place,
                                      const DisplayObject* keep) {
    const Character* character = place.character ? movie_->character(*place.character) : nullptr;
    // Null for an unknown character or at the object limit; callers must handle both.
    if (character == nullptr || liveObjects_ >= maxObjects) {
        return nullptr;
    }
    auto object = std::make_shared<DisplayObject>();
    object->liveCount_ = &liveObjects_;
    // Counted before the first frame is entered, so children placed there count against the limit
    // too, and a sprite that contains itself can't nest forever.
    ++liveObjects_;
    object->depth = place.depth;
    object->character = *place.character;
    object->kind = character->kind;
    object->index = character->index;
    // The inherited values go in first, so that modify can override them with those of the tag.
    if (keep != nullptr) {
        object->matrix = keep->matrix;
        object->colorTransform = keep->colorTransform;
        object->ratio = keep->ratio;
        object->name = keep->name;
        object->clipDepth = keep->clipDepth;
    }
    modify(*object, place);
    object->parent = &parent;
    object->createdTick = tick_;
    if (character->kind == CharacterKind::Sprite) {
        object->timeline = &movie_->sprites[character->index].timeline;
        // Comes last, as the children placed here need this object set up and linked to its
        // parent.
        enterFirstFrame(*object);
    }
    return object;
}

void Player::enterFirstFrame(DisplayObject& sprite) {
    // Noted before its own tags are applied, so an outer clip's first actions are queued ahead of
    // those of the clips inside it.
    newClips_.push_back(sprite.weak_from_this());
    applyDisplayTags(sprite, 1);
    sprite.frame = 1;
}

// Going back can't undo tags, so this works out the final list from frame 1 and then changes the
// present one to match. The frame's actions are left to the caller.
void Player::rebuild(DisplayObject& clip, std::size_t frame) {
    // The placement each depth would have after playing frames 1 to the target from an empty list.
    std::map<std::uint16_t, PlaceObject> wanted;
    for (std::size_t f = 1; f <= frame; ++f) {
        for (const DisplayTag& tag : clip.timeline->frames[f - 1].display) {
            if (const auto* remove = std::get_if<RemoveObject>(&tag)) {
                wanted.erase(remove->depth);
                continue;
            }
            const auto& place = std::get<PlaceObject>(tag);
            const auto found = wanted.find(place.depth);
            if (found == wanted.end()) {
                // Entries are made only from tags with a character, so reading the character of a
                // wanted entry further down is valid.
                if (place.character) {
                    wanted.emplace(place.depth, place);
                }
            } else if (place.move) {
                // Folds later moves into the first placement, by the same rules as applyPlace.
                // Character 7 placed in frame 1 and moved in frame 4 becomes, for frame 5, one
                // placement of 7 with the matrix of frame 4.
                PlaceObject& merged = found->second;
                if (place.character && *place.character != *merged.character) {
                    merged.character = place.character;
                }
                merged.matrix = place.matrix ? place.matrix : merged.matrix;
                merged.colorTransform = place.colorTransform ? place.colorTransform : merged.colorTransform;
                merged.ratio = place.ratio ? place.ratio : merged.ratio;
                merged.name = place.name ? place.name : merged.name;
                merged.clipDepth = place.clipDepth ? place.clipDepth : merged.clipDepth;
            }
        }
    }
    // Objects that are wanted as they are stay (a sprite keeps playing where it is); the others go.
    for (auto it = clip.children.begin(); it != clip.children.end();) {
        const auto found = wanted.find(it->first);
        DisplayObject& object = *it->second;
        if (found == wanted.end()) {
            detach(object);
            it = clip.children.erase(it);
            continue;
        }
        const PlaceObject& place = found->second;
        // A field that was never given counts as its default, as on a new object.
        const bool survives = object.character == *place.character &&
                              object.ratio == place.ratio.value_or(0) &&
                              object.clipDepth == place.clipDepth.value_or(0);
        if (survives) {
            // Also puts back a position, colour or name that actions had changed.
            object.matrix = place.matrix.value_or(Matrix{});
            object.colorTransform = place.colorTransform.value_or(ColorTransform{});
            object.name = place.name.value_or(std::string());
            ++it;
            continue;
        }
        PlaceObject fresh = place;
        fresh.move = false;
        // Made before the old object is let go. If that fails the depth is emptied, since the old
        // object doesn't belong in this frame.
        ObjectPtr replacement = instantiate(clip, fresh, nullptr);
        detach(object);
        if (replacement) {
            it->second = std::move(replacement);
            ++it;
        } else {
            it = clip.children.erase(it);
        }
    }
    // Fills the depths that have no object yet; those kept or replaced above are passed over.
    for (const auto& [depth, place] : wanted) {
        if (clip.children.count(depth) == 0) {
            PlaceObject fresh = place;
            fresh.move = false;
            if (ObjectPtr object = instantiate(clip, fresh, nullptr)) {
                clip.children.emplace(depth, std::move(object));
            }
        }
    }
    clip.frame = frame;
}

void Player::queueFrameActions(DisplayObject& clip, std::size_t frame) {
    for (const ActionList& actions : clip.timeline->frames[frame - 1].actions) {
        // The weak pointer lets a clip vanish before its turn, while the list itself lives in the
        // movie.
        queue_.push_back(Queued{clip.weak_from_this(), &actions});
    }
}

void Player::queueNewClips() {
    std::vector<std::weak_ptr<DisplayObject>> clips;
    clips.swap(newClips_);
    for (const auto& weak : clips) {
        // A clip placed and removed again before this point, as when a goto passes over its
        // frames, is gone or has no parent, and its actions are dropped.
        if (const ObjectPtr clip = weak.lock(); clip && clip->parent != nullptr) {
            queueFrameActions(*clip, 1);
        }
    }
}

void Player::runQueue() {
    stepsLeft_ = maxStepsPerRun;
    std::size_t lists = 0;
    while (!queue_.empty()) {
        // Copied out before running, because the actions may add to the queue or clear it.
        const Queued next = queue_.front();
        queue_.pop_front();
        // The step budget alone wouldn't end two frames that send the clip to each other quickly,
        // as each goto queues one more short list; this bounds the number of lists.
        if (++lists > maxActionListsPerRun) {
            queue_.clear();
            break;
        }
        if (ObjectPtr clip = next.clip.lock()) {
            Machine(*this, std::move(clip)).run(*next.actions, 0);
            // After each list, so clips made by its gotos have their first actions queued in this
            // same run.
            queueNewClips();
        }
    }
}

void Player::openUrl(const std::string& url, const std::string& target) {
    if (lowerCase(target.substr(0, 6)) == "_level") {
        return; // a request to load another movie
    }
    const std::size_t colon = url.find(':');
    // Without a scheme the address is relative, and there is no base to resolve it against, so it
    // is ignored.
    if (colon == std::string::npos) {
        return;
    }
    const std::string scheme = lowerCase(url.substr(0, colon));
    // Just these three schemes reach the callback; anything else, such as "file" or "javascript",
    // is dropped. Case is ignored for the test, and the URL is passed on as written.
    if (scheme != "http" && scheme != "https" && scheme != "mailto") {
        return;
    }
    // One control character, such as a line break, rejects the whole URL.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        return;
    }
    if (openUrl_) {
        openUrl_(url);
    }
}

std::vector<DisplayEntry> Player::displayList() const {
    std::vector<DisplayEntry> list;
    for (const auto& [depth, child] : root_->children) {
        list.push_back(entryOf(*child));
    }
    return list;
}

std::uint64_t Player::signature() const {
    // The FNV-1a starting value. Equal signatures mean, but for a rare collision, that the hashed
    // state is the same.
    std::uint64_t h = 14695981039346656037ull;
    hashObject(h, *root_);
    return h;
}

} // namespace movie
