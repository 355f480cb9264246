/*
 * Builds nodes that show drawings made by code or given as pictures. Figures gather in the last
 * drawing until it is full, and each change is noted so that the renderer lists the display again.
 */
#include "runtime/display/Shape.h"

namespace rv {

Shape::Shape(DrawingPtr drawing) {
    takesInput = false;
    if (drawing)
        drawings_.push_back(std::move(drawing));
}

void Shape::fill(Path path, Paint paint) {
    add(Figure::fill(std::make_shared<Path>(std::move(path)), std::move(paint)));
}

void Shape::stroke(Path path, Pen pen) {
    add(Figure::stroke(std::make_shared<Path>(std::move(path)), std::move(pen)));
}

void Shape::add(Figure figure) {
    // In batches, so that a trail growing every frame only redraws its tip.
    constexpr std::size_t BATCH = 24;
    // The last drawing is replaced by a longer copy, never altered; the 25th figure starts a
    // second one.
    std::vector<Figure> figures;
    if (!drawings_.empty() && drawings_.back()->figures.size() < BATCH) {
        figures = drawings_.back()->figures;
        drawings_.pop_back();
    }
    figures.push_back(std::move(figure));
    drawings_.push_back(std::make_shared<Drawing>(std::move(figures)));
    DisplayChanges::note();
}

void Shape::clear() {
    // Clearing an empty shape isn't a change.
    if (!drawings_.empty())
        DisplayChanges::note();
    drawings_.clear();
}

Bitmap::Bitmap(Image image) {
    takesInput = false;
    drawings_.push_back(std::make_shared<Drawing>(
        std::vector{Figure::picture(std::make_shared<Image>(std::move(image)))}));
}

} // namespace rv
