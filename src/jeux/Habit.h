#pragma once

#include "jeux/Piece.h"

namespace rv {

/// Makes the box, the disc or the triangle that a piece stands for. A triangle's corners are the
/// record's `verts`.
BodyPtr ajoutePiece(World& monde, const Piece& piece, const BodyRecord& record);

/// What goes over a piece's flat colour, in pixels around its position: `motif` and a shaded rim,
/// both cut to its outline, so that it looks exactly as large as it is.
ClipPtr habit(const Piece& piece, std::span<const Point> verts, const ClipPtr& motif);

} // namespace rv
