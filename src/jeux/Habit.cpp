/*
 * Turns a piece into its physical body and into the artwork laid over it, with the same tests on
 * `kind` in both, so that the drawing keeps the body's shape.
 */
#include "jeux/Habit.h"

#include "runtime/display/Shape.h"

namespace rv {

BodyPtr ajoutePiece(World& monde, const Piece& piece, const BodyRecord& record) {
    const BodyRecord complet = piece.record(record);
    // A kind that is neither "carre" nor "rond" is taken as a polygon.
    return piece.kind == "carre"  ? monde.addBox(complet)
           : piece.kind == "rond" ? monde.addCircle(complet)
                                  : monde.addPoly(complet);
}

ClipPtr habit(const Piece& piece, std::span<const Point> verts, const ClipPtr& motif) {
    const Path forme =
        piece.kind == "carre"
            ? Path::rect(Rect::of(-piece.width / 2, -piece.height / 2, piece.width, piece.height))
        : piece.kind == "rond" ? Path::circle({}, piece.radius)
                               : Path::polygon(verts);
    const auto contour = std::make_shared<Path>();
    // Scaled before the stroke, so the rim's width of 4 is in pixels.
    contour->append(forme, Matrix::scaling(PIXELS_PER_UNIT, PIXELS_PER_UNIT));

    const auto dessus = std::make_shared<Clip>();
    dessus->addChild(motif);
    dessus->addNew<Shape>()->stroke(*contour, {4, {0x1B2A35, 0.55}});
    dessus->setWindow(contour);
    return dessus;
}

} // namespace rv
