#pragma once

#include "swf_format.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace movie {

// An object on a display list. The root timeline and every placed sprite also carry a timeline state: the
// frame shown, whether it plays, its own display list and its variables.
struct DisplayObject : std::enable_shared_from_this<DisplayObject> {
    std::uint16_t depth = 0;
    std::uint16_t character = 0; // 0 for the root
    CharacterKind kind = CharacterKind::Sprite;
    std::size_t index = 0; // into Movie::shapes or Movie::sprites
    Matrix matrix;
    ColorTransform colorTransform;
    std::uint16_t ratio = 0;
    std::uint16_t clipDepth = 0;
    std::string name;
    bool visible = true;

    const Timeline* timeline = nullptr; // sprites and the root
    std::size_t frame = 0;              // 1-based frame shown
    bool playing = true;
    std::map<std::uint16_t, std::shared_ptr<DisplayObject>> children; // by depth, drawn in ascending order
    std::map<std::string, Value> variables;                           // names in lower case
    DisplayObject* parent = nullptr;
    std::uint64_t createdTick = 0;

    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    ~DisplayObject();

private:
    friend class Player;
    std::size_t* liveCount_ = nullptr;
};

// One entry of a display list as tests compare them (sprites' own lists included, play heads left out).
struct DisplayEntry {
    std::uint16_t depth = 0;
    std::uint16_t character = 0;
    Matrix matrix;
    ColorTransform colorTransform;
    std::uint16_t ratio = 0;
    std::uint16_t clipDepth = 0;
    std::string name;
    std::vector<DisplayEntry> children;
    bool operator==(const DisplayEntry&) const = default;
};

// Plays a movie's timelines: advances the root and every sprite one frame a tick, keeps the display lists,
// and runs frame actions after their frame is built. It knows nothing of drawing or of time; a caller ticks
// it at the movie's frame rate.
class Player {
public:
    // Bounds on what a movie's actions and placements may cost.
    static constexpr std::size_t maxObjects = 20000;
    static constexpr std::size_t maxStepsPerRun = 100000;
    static constexpr std::size_t maxActionListsPerRun = 4000;
    static constexpr std::size_t maxStack = 1024;
    static constexpr std::size_t maxVariables = 1024; // per timeline
    static constexpr std::size_t maxText = 4096;      // bytes of a string the actions make
    static constexpr int maxCallDepth = 16;

    explicit Player(std::shared_ptr<const Movie> movie);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    const Movie& movie() const { return *movie_; }

    // At the end of the root timeline: start again at frame 1 (on) or stop there (off).
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }

    // Where the movie's requests to open an address go; only http:, https: and mailto: addresses reach it.
    void setOpenUrlHandler(std::function<void(const std::string& url)> handler) {
        openUrl_ = std::move(handler);
    }
    // Called when an action toggles the rendering quality.
    void setToggleQualityHandler(std::function<void()> handler) { toggleQuality_ = std::move(handler); }

    // Builds frame 1 and runs its actions; the first tick does it when nobody did.
    void start();
    // One frame period: every playing timeline advances, then the queued frame actions run.
    void tick();
    std::uint64_t ticks() const { return tick_; }

    // The root timeline (1-based frames).
    std::size_t currentFrame() const { return root_->frame; }
    std::size_t frameCount() const { return root_->timeline->frames.size(); }
    bool isPlaying() const { return root_->playing; }
    void play();
    void stop();
    // Goes to a frame of the root timeline and runs its actions; then plays on or stops.
    void gotoFrame(std::size_t frame, bool playAfter);
    bool gotoLabel(const std::string& label, bool playAfter);
    void nextFrame();
    void previousFrame();

    const DisplayObject& root() const { return *root_; }
    std::vector<DisplayEntry> displayList() const;
    // Changes whenever what would be drawn changes.
    std::uint64_t signature() const;
    std::size_t liveObjects() const { return liveObjects_; }

private:
    using ObjectPtr = std::shared_ptr<DisplayObject>;
    struct Queued {
        std::weak_ptr<DisplayObject> clip;
        const ActionList* actions;
    };

    void advance(DisplayObject& clip);
    void gotoFrame(DisplayObject& clip, std::size_t frame);
    void stepTo(DisplayObject& clip, std::size_t frame);
    void rebuild(DisplayObject& clip, std::size_t frame);
    void applyPlace(DisplayObject& clip, const PlaceObject& place);
    ObjectPtr instantiate(DisplayObject& parent, const PlaceObject& place, const DisplayObject* keep);
    void enterFirstFrame(DisplayObject& sprite);
    void queueFrameActions(DisplayObject& clip, std::size_t frame);
    void queueNewClips();
    void runQueue();
    void applyDisplayTags(DisplayObject& clip, std::size_t frame);
    static void modify(DisplayObject& object, const PlaceObject& place);
    static void detach(DisplayObject& object);
    void openUrl(const std::string& url, const std::string& target);

    class Machine;
    friend class Machine;

    std::shared_ptr<const Movie> movie_;
    std::size_t liveObjects_ = 0;
    ObjectPtr root_;
    bool loop_ = true;
    bool started_ = false;
    std::uint64_t tick_ = 0;
    std::size_t stepsLeft_ = 0;
    std::deque<Queued> queue_;
    std::vector<std::weak_ptr<DisplayObject>> newClips_;
    std::function<void(const std::string&)> openUrl_;
    std::function<void()> toggleQuality_;
    std::minstd_rand random_{20060113};
};

} // namespace movie
