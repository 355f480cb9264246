/*
 * Turns the clips of a level's art into the measures from which physics bodies are made. The
 * constructor reads a holder once, its name first and then its pose, and `record` copies the
 * stored values, so a later move of the clip does not reach them. `detruit` serves the other end
 * of a body's life.
 */
#include "jeux/Piece.h"

#include "runtime/tween/Tween.h"

#include <charconv>
#include <stdexcept>

namespace rv {

Piece::Piece(ClipPtr from) : holder(std::move(from)) {
    const NodePtr shape = holder->children().empty() ? nullptr : holder->children().front();
    const std::size_t underscore = shape ? shape->name.find('_') : std::string::npos;
    if (underscore == std::string::npos)
        throw std::runtime_error("the piece " + holder->className() + " has no kind_colour child");

    kind = shape->name.substr(0, underscore);
    std::string rest = shape->name.substr(underscore + 1);
    rest = rest.substr(0, rest.find('_'));
    colour = rest.substr(0, rest.find('I'));
    if (colour.size() < rest.size())
        std::from_chars(rest.data() + colour.size() + 1, rest.data() + rest.size(), flag);

    position = holder->position() / PIXELS_PER_UNIT;
    angle = toRadians(holder->rotation);
    width = std::abs(holder->scaleX) * shape->width() / PIXELS_PER_UNIT;
    height = std::abs(holder->scaleY) * shape->height() / PIXELS_PER_UNIT;
    radius = holder->height() / 2 / PIXELS_PER_UNIT;
}

std::vector<Piece> Piece::readAll(const Clip& level) {
    std::vector<Piece> pieces;
    for (const ClipPtr& holder : level.clips())
        pieces.emplace_back(holder);
    return pieces;
}

BodyRecord Piece::record(BodyRecord rest) const {
    rest.x = position.x, rest.y = position.y, rest.angle = angle;
    rest.width = width, rest.height = height, rest.radius = radius;
    return rest;
}

void detruit(const BodyPtr& corps) {
    // Comes first, so that no running tween can undo the move below.
    killTweensOf(corps);
    corps->setX(2 * World::BOUNDS);
    corps->destroy();
}

} // namespace rv
