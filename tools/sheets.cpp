// Writes the contact sheets of tools/gallery.

#include "ContactSheet.h"
#include "Tour.h"
#include "runtime/data/Files.h"

#include <filesystem>

using namespace rv;

namespace {

void save(const ContactSheet& sheet, const std::string& name) {
    // The path is printed only after the save, so a listed file has been through it.
    const std::string file = dataPath(format("gallery/{}.png", name));
    std::filesystem::create_directories(dataPath("gallery"));
    sheet.save(file);
    fmt::print("{}\n", file);
}

void drawScreens() {
    for (const char* lang : {"fr", "en", "es"})
        for (const Size size : {SMALL_PHONE, TABLET, TALL_PHONE}) {
            ContactSheet sheet(size == TALL_PHONE ? 240 : 320, size == TALL_PHONE ? 8 : 5);
            // A new driver for each language and size, with its own temporary store, gives every
            // tour the same first start, name prompt included.
            Driver driver({.size = size, .lang = lang});
            tourScreens(driver, [&](const std::string& name) { sheet.add(driver.draw(), name); });
            save(sheet, format("screens-{}-{}x{}", lang, size.width, size.height));
        }
}

/// Each level just after its start; for a game with few levels, some random play as well.
void drawGame(const std::string& nom, Size size, int frames, const std::string& name) {
    const int levels = levelCount(nom);
    ContactSheet sheet(size == TALL_PHONE ? 190 : 270, size == TALL_PHONE ? 10 : 7);
    for (int level = 1; level <= levels; ++level) {
        Driver driver({.game = nom, .level = level, .size = size});
        driver.wait(frames);
        sheet.add(driver.draw(), format("level {}", level));
        // Fills up to about seven pictures by integer division: one level gets 6 more shots, two
        // levels 2 more each, three levels 1 each, and four or more none. Play may end the game,
        // so that is tested again before the picture is added.
        for (int shots = 7 / levels - 1; shots > 0 && !driver.ended(); --shots) {
            driver.monkey(120, Driver::Mischief::PlayOnly);
            if (!driver.ended())
                sheet.add(driver.draw(), format("frame {}", driver.frame()));
        }
    }
    save(sheet, format("{}-{}", nom, name));
}

/// The clip itself, or else the first one inside it that has several frames.
ClipPtr withFrames(const ClipPtr& clip) {
    if (clip->totalFrames() == 1)
        for (const ClipPtr& child : clip->clips())
            if (ClipPtr found = withFrames(child); found->totalFrames() > 1)
                return found;
    // Reached also when no descendant has several frames; the caller sees that from the frame
    // count and goes on to the next child.
    return clip;
}

/// Every library clip, at a few of its frames, each fitted to its cell.
void drawArt(const std::string& folder, const std::string& name) {
    constexpr int CELL = 150, MOST_FRAMES = 6;
    ContactSheet sheet(CELL, 12);
    const Library art(folder);
    for (const std::string& className : art.classNames()) {
        // The device and runtime are made before the clip and so outlive it. Each class gets new
        // ones, which keeps one clip's state out of the next.
        ScriptedDevice device;
        Runtime runtime(device, {});
        const ClipPtr clip = art.make(className);
        const ClipPtr timeline = withFrames(clip);
        // Up to 26 frames are all shown; a longer timeline is sampled.
        const int frames = timeline->totalFrames(), shown = frames <= 26 ? frames : MOST_FRAMES;
        for (int i = 0; i < shown; ++i) {
            // Spreads the samples evenly from the first frame to the last: 51 frames at 6 samples
            // give 1, 11, 21, 31, 41 and 51. The max avoids dividing by zero when there is a
            // single frame.
            timeline->gotoAndStop(1 + i * (frames - 1) / std::max(shown - 1, 1));
            // The bounds are taken after the jump, so each frame is fitted by itself, and a frame
            // with nothing to show gets no cell.
            if (const Rect box = clip->bounds(); !box.empty())
                sheet.add(Renderer::snapshot(*clip, fitted(box, CELL), {CELL, CELL}, 0x47637A),
                          format("{} {}", className, timeline->currentFrame()));
        }
    }
    save(sheet, name + "-art");
}

} // namespace

// The handler surrounds the whole body, so the first error ends the run; sheets saved before it
// remain.
int main(int argc, char** argv) try {
    for (const std::string& subject : chosenSubjects(argc, argv))
        if (subject == "screens") {
            drawArt("screens", subject);
            drawScreens();
        } else {
            drawArt("jeux/" + subject, subject);
            for (const Size size : {PHONE, TALL_PHONE, TABLET})
                drawGame(subject, size, 45, format("{}x{}", size.width, size.height));
            drawGame(subject, PHONE, 200, "later"); // for the levels that scroll in
        }
} catch (const std::exception& error) {
    warn(format("gallery: {}", error.what()));
    return 1;
}
