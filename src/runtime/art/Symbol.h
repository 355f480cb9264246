#pragma once

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Ease.h"

namespace rv {

/// A child's keyframes along its parent's timeline.
struct Motion {
    struct Key {
        int frame;
        double value;
        Ease ease;
    };
    using Track = std::vector<Key>;

    void apply(Node& node, int frame) const;

    std::map<Property, Track> tracks;
    Track along;
    std::optional<Route> route;
    bool orient = false;
    /// The keys act on `rest`, inside the unnamed groups that `outer` stands for.
    Matrix rest, outer;
};

/// One child of a symbol and the frames that show it.
struct Placement {
    struct Field {
        TextStyle style;
        std::string text;
    };

    NodePtr instantiate() const;

    int first, last;
    // Exactly one of these three.
    DrawingPtr drawing;
    SymbolPtr symbol;
    std::shared_ptr<const Field> field;

    std::string name;
    Matrix matrix;
    double alpha = 1;
    bool visible = true;
    PathPtr window;
    std::shared_ptr<const Motion> motion;
};

/// What every instance of a clip is made from.
struct Symbol {
    struct FrameActions {
        bool stop = false;
        std::string jump;
        std::vector<std::string> calls;
    };

    std::string className;
    /// The file and element, for error messages.
    std::string origin;
    int frames = 1;
    bool plays = false;
    std::vector<Placement> placements;
    std::map<std::string, int, std::less<>> labels;
    std::map<int, FrameActions> actions;
};

} // namespace rv
