#include "support/Reference.h"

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
    std::vector<pugi::xml_node> dropped, frames;
    for (const pugi::xml_node child : element) {
        if (child.attribute("data-box") || child.attribute("visibility"))
            dropped.push_back(child);
        else if (child.attribute("data-frame") && child.first_child())
            frames.push_back(child);
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (i != frame % frames.size())
            dropped.push_back(frames[i]);
    for (const pugi::xml_node child : dropped)
        if (child.attribute("id") || child.select_node(".//*[@id]"))
            element.append_child("defs").append_move(child);
        else
            element.remove_child(child);
    element.remove_attribute("data-frame");
    if (element.attribute("opacity").as_double() > 0)
        element.attribute("opacity") = 1;
    for (const pugi::xml_node child : element)
        flatten(child, frame);
}

Image drawWithLibrsvg(const fs::path& folder, const std::string& href, const Matrix& view) {
    const fs::path file = folder / "view.xml";
    pugi::xml_document document;
    document.load_string(
        format(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}">
        <use href="{1}" transform="matrix({2} 0 0 {2} {3} {4})"/></svg>)svg",
               SIDE, href, view.a, view.tx, view.ty)
            .c_str());
    document.save_file(file.c_str());

    Image image({SIDE, SIDE});
    std::ranges::fill(image.pixels, 0xFF000000 | BACKGROUND);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, SIDE, SIDE, SIDE * 4);
    cairo_t* cr = cairo_create(surface);
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), nullptr);
    const RsvgRectangle viewport{0, 0, SIDE, SIDE};
    EXPECT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, nullptr));
    g_object_unref(handle);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return image;
}

/// The share of the pixels that differ by more than anti-aliasing explains.
double difference(const Image& one, const Image& other) {
    int differing = 0;
    for (std::size_t i = 0; i < one.pixels.size(); ++i)
        differing += std::ranges::any_of(std::array{0, 8, 16}, [&](int shift) {
            return std::abs(static_cast<int>(one.pixels[i] >> shift & 255) -
                            static_cast<int>(other.pixels[i] >> shift & 255)) > 80;
        });
    return static_cast<double>(differing) / static_cast<double>(one.pixels.size());
}

} // namespace

void expectStandardArt(const std::string& folder) {
    for (const int frame : {0, 7}) {
        const TemporaryFolder copy;
        std::map<std::string, std::string> hrefs;
        for (const auto& entry : fs::directory_iterator(dataPath(folder))) {
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file(entry.path().c_str())) << entry.path();
            flatten(document.document_element(), frame);
            const fs::path name = entry.path().filename();
            document.save_file((copy.path / name).c_str(), "", pugi::format_raw);
            for (const auto& symbol : document.select_nodes("//symbol"))
                hrefs[symbol.node().attribute("id").value()] = name;
        }
        const Library art(copy.path);
        for (const auto& [className, file] : hrefs) {
            const ClipPtr clip = art.make(className);
            const Rect box = clip->bounds();
            if (box.width() * box.height() == 0)
                continue;
            const double scale = (SIDE - 8) / std::max(box.width(), box.height());
            const Matrix view = Matrix::translation(Point{SIDE, SIDE} / 2 - box.centre() * scale) *
                                Matrix::scaling(scale, scale);
            const Image ours = Renderer::snapshot(*clip, view, {SIDE, SIDE}, BACKGROUND);
            const Image theirs = drawWithLibrsvg(copy.path, file + "#" + className, view);
            if (difference(ours, theirs) > 0.015) {
                const std::string stem = fs::temp_directory_path() / className;
                ours.savePng(stem + "-runtime.png");
                theirs.savePng(stem + "-librsvg.png");
                ADD_FAILURE() << folder << ": " << className << " looks different in a viewer ("
                              << difference(ours, theirs) << "): see " << stem << "-*.png";
            }
        }
    }
}

} // namespace rv
