#pragma once

#include "runtime/physics/World.h"

namespace rv {

/// One piece of a physics game's level. In the art it is a holder clip, placed, scaled and turned,
/// whose first child is named `kind_colour`, or `kind_colourI1` with a flag:
///
///     <symbol id="Vert"><rect data-name="carre_vert" x="-5" y="-5" width="10" …/></symbol>
///     <use href="#Vert" transform="translate(0 90) rotate(15) scale(8 2)"/>
struct Piece {
    /// Throws when the holder has no child named that way.
    explicit Piece(ClipPtr holder);
    /// The pieces of a clip's current frame, from the bottom one to the top one.
    static std::vector<Piece> readAll(const Clip& level);

    /// Completes a record with this piece's position, angle, width, height and radius.
    BodyRecord record(BodyRecord rest = {}) const;

    /// For its pose in design pixels and degrees.
    ClipPtr holder;
    std::string kind, colour;
    int flag = 0;

    // In world units and radians. The width and height are those before the piece is turned.
    Point position;
    double angle = 0, width = 0, height = 0, radius = 0;
};

/// Destroys a body and takes it out of play at once: it lasts one more step, in which it must not
/// meet the bodies that replace it.
void detruit(const BodyPtr& corps);

} // namespace rv
