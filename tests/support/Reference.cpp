/*
 * Draws the clips of an art folder twice, with the runtime and with librsvg, and counts the pixels
 * that differ. Both sides read the same temporary copy, in which flatten() has fixed one frame per
 * clip and removed what a plain SVG viewer can't show. For librsvg the files are then merged into
 * one document, with their ids made distinct by qualify(). Both pictures use the same view and
 * background, so a difference comes from the drawing itself.
 */
#include "support/Reference.h"

#include "ContactSheet.h"
#include "Driver.h"
#include "runtime/data/Files.h"

#include <gtest/gtest.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <filesystem>

namespace rv {

namespace {

namespace fs = std::filesystem;

constexpr int SIDE = 160;
constexpr Color BACKGROUND = 0x808080;

/// Takes out what a viewer can't know (motion, the layout of fields, the group fading of clips)
/// and deals every clip's frames out, so that `frame` shows one of them, counting round.
void flatten(pugi::xml_node element, int frame) {
    for (const char* name : {"data-keys", "data-path", "data-orient", "data-label", "data-goto",
                             "data-call", "data-stop", "display"})
        element.remove_attribute(name);
    // The children are sorted into lists first, because moving or removing them during the walk
    // would upset the iteration.
    std::vector<pugi::xml_node> dropped, frames;
    for (const pugi::xml_node child : element) {
        if (child.attribute("data-box") || child.attribute("visibility"))
            dropped.push_back(child);
        else if (child.attribute("data-frame") && child.first_child())
            frames.push_back(child);
    }
    // With three frames, `frame` 7 shows number 7 % 3 = 1, the second. Frames without content were
    // not collected and don't count. With no frames at all the body never runs, so there is no
    // division by zero.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (i != frame % frames.size())
            dropped.push_back(frames[i]);
    // A dropped node that has an id, or holds one, may still be referred to from elsewhere, so it
    // is kept in a defs element, which isn't drawn.
    for (const pugi::xml_node child : dropped)
        if (child.attribute("id") || child.select_node(".//*[@id]"))
            element.append_child("defs").append_move(child);
        else
            element.remove_child(child);
    element.remove_attribute("data-frame");
    // A partly faded element becomes opaque, while an opacity of 0 stays and keeps it hidden. A
    // missing attribute reads as 0 and is left missing.
    if (element.attribute("opacity").as_double() > 0)
        element.attribute("opacity") = 1;
    for (const pugi::xml_node child : element)
        flatten(child, frame);
}

/// Gives the ids of a file its name as a prefix, and points its references at the new ids.
void qualify(pugi::xml_node element, const std::string& file) {
    // In a file f.svg, the id "a" becomes "f.svga", "#a" becomes "#f.svga" and "url(#a)" becomes
    // "url(#f.svga)". A reference "g.svg#a" to another file becomes "#g.svga", the id that this
    // file's own pass gives.
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string name = attribute.name(), value = attribute.value();
        const auto hash = value.find('#');
        if (name == "id")
            attribute = (file + value).c_str();
        else if (name.ends_with("href"))
            attribute =
                ("#" + (hash == 0 ? file : value.substr(0, hash)) + value.substr(hash + 1)).c_str();
        else if (value.starts_with("url(#"))
            attribute = ("url(#" + file + value.substr(hash + 1)).c_str();
    }
    // The space put after the bracket keeps a replaced reference from being found again; without
    // it the loop would never end.
    if (element.type() == pugi::node_pcdata)
        for (std::string css = element.value(); css.find("url(#") != css.npos;)
            element.set_value((css = replaceFirst(css, "url(#", "url( #" + file)).c_str());
    for (const pugi::xml_node child : element)
        qualify(child, file);
}

/// One document for the whole folder, since librsvg loses its way in references between files.
RsvgHandle* loadMerged(const fs::path& folder, const std::map<std::string, Matrix>& views) {
    pugi::xml_document merged;
    pugi::xml_node root = merged.append_child("svg");
    root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    root.append_attribute("width") = SIDE;
    root.append_attribute("height") = SIDE;
    for (const auto& entry : fs::directory_iterator(folder)) {
        pugi::xml_document document;
        document.load_file(entry.path().c_str());
        const std::string file = entry.path().filename();
        for (const auto& symbol : document.select_nodes("//symbol")) {
            // The class name must be read before qualify() renames the ids below. The bare name
            // then goes to the use element, and can stand beside the symbol's longer id.
            const std::string className = symbol.node().attribute("id").value();
            if (!views.contains(className))
                continue;
            const Matrix& m = views.at(className);
            pugi::xml_node use = root.append_child("use");
            use.append_attribute("id") = className.c_str();
            use.append_attribute("href") = ("#" + file + className).c_str();
            // One scale and an offset are enough, since fitted() scales both axes alike and never
            // rotates.
            use.append_attribute("transform") =
                format("matrix({0} 0 0 {0} {1} {2})", m.a, m.tx, m.ty).c_str();
        }
        qualify(document.document_element(), file);
        // As defs, the file's content is drawn only through the use elements added above.
        root.append_copy(document.document_element()).set_name("defs");
    }
    std::ostringstream out;
    merged.save(out, "", pugi::format_raw);
    const std::string text = out.str();
    return rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(),
                                     nullptr);
}

Image drawWithLibrsvg(RsvgHandle* handle, const std::string& className) {
    Image image({SIDE, SIDE}, 0xFF000000 | BACKGROUND);
    // Cairo paints straight into the image's own pixels, at 4 bytes each, so the image must
    // outlive the surface.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, SIDE, SIDE, SIDE * 4);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, SIDE, SIDE};
    EXPECT_TRUE(
        rsvg_handle_render_layer(handle, cr, ("#" + className).c_str(), &viewport, nullptr));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return image;
}

} // namespace

int differingPixels(const Image& one, const Image& other, int tolerance) {
    int count = 0;
    // The shifts cover the three colour channels and leave out the top byte, alpha. A pixel counts
    // once even if several channels differ. Both images must have the same size, as one index
    // serves for both.
    for (std::size_t i = 0; i < one.pixels.size(); ++i)
        count += std::ranges::any_of(std::array{0, 8, 16}, [&](int shift) {
            return std::abs(static_cast<int>(one.pixels[i] >> shift & 255) -
                            static_cast<int>(other.pixels[i] >> shift & 255)) > tolerance;
        });
    return count;
}

void expectStandardArt(const std::string& folder) {
    // Two frames are tried: a clip of four shows its first and then its fourth, since 7 % 4 = 3.
    for (const int frame : {0, 7}) {
        const TemporaryFolder copy;
        for (const auto& entry : fs::directory_iterator(dataPath(folder))) {
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file(entry.path().c_str())) << entry.path();
            flatten(document.document_element(), frame);
            const fs::path name = entry.path().filename();
            document.save_file((copy.path / name).c_str(), "", pugi::format_raw);
        }
        const Library art(copy.path);
        std::map<std::string, Matrix> views;
        // Clips without an area get no view, and so are neither merged nor compared.
        for (const std::string& className : art.classNames())
            if (const Rect box = art.make(className)->bounds(); box.width() * box.height() > 0)
                views[className] = fitted(box, SIDE);
        const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> reference(
            loadMerged(copy.path, views), g_object_unref);
        // The handle is null when librsvg can't read the merged text.
        ASSERT_TRUE(reference) << folder;
        for (const auto& [className, view] : views) {
            const Image ours =
                Renderer::snapshot(*art.make(className), view, {SIDE, SIDE}, BACKGROUND);
            // A pixel counts when a channel is off by more than 80 of 255, and a clip fails with
            // more than 160 * 160 * 0.015 = 384 such pixels.
            const Image theirs = drawWithLibrsvg(reference.get(), className);
            // Anti-aliasing explains small differences, and a few large ones.
            if (const int count = differingPixels(ours, theirs, 80); count > SIDE * SIDE * 0.015) {
                const std::string stem = fs::temp_directory_path() / className;
                ours.savePng(stem + "-runtime.png");
                theirs.savePng(stem + "-librsvg.png");
                ADD_FAILURE() << folder << ": " << className << " looks different in a viewer ("
                              << count << " pixels): see " << stem << "-*.png";
            }
        }
    }
}

} // namespace rv
