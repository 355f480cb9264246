#pragma once

#include "Driver.h"

#include <gmock/gmock.h>

#include <fstream>

namespace rv {

/// A runtime without the game, on a 100 × 100 screen.
class RuntimeTest : public testing::Test {
protected:
    static ScriptedDevice& small(ScriptedDevice& device) {
        return device.size = {100, 100}, device;
    }

    void wait(int frames) {
        for (; frames > 0; --frames)
            runtime.step();
    }

    /// A filled square with its top left corner on its origin.
    static ClipPtr square(Clip& parent, Point at, double side = 10, Color color = 0xFF0000) {
        const ClipPtr clip = parent.addNew();
        clip->addNew<Shape>()->fill(Path::rect(Rect::of(0, 0, side, side)), {color});
        clip->moveTo(at);
        return clip;
    }

    Library artOf(const std::string& symbols) const {
        std::ofstream(folder.path + "/art.svg") << "<svg>\n" << symbols << "</svg>";
        return Library(folder.path);
    }

    /// An action that notes a word in `heard`.
    Action note(std::string word) {
        return [=, this] { heard.push_back(word); };
    }

    TemporaryFolder folder;
    ScriptedDevice device;
    Runtime runtime{small(device), {.storeFolder = folder.path, .quiet = true, .strict = true}};
    Listeners listeners;
    std::vector<std::string> heard;
};

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

} // namespace rv
