#pragma once

#include "runtime/display/Node.h"

#include <string_view>

namespace rv {

class TextField;
struct Symbol;
using TextFieldPtr = std::shared_ptr<TextField>;
using SymbolPtr = std::shared_ptr<const Symbol>;

/// A container with a timeline. One made without a symbol is a plain, empty container.
class Clip : public Node {
public:
    explicit Clip(SymbolPtr symbol = {});
    ~Clip() override;

    /// When false, a touch anywhere on a child lands on this clip.
    bool childrenTakeInput = true;

    std::string className() const override;

    // Children, from the bottom to the top.

    std::span<const NodePtr> children() const override { return children_; }
    /// The children that are clips, without plain drawings and text fields.
    std::vector<ClipPtr> clips() const;
    /// Puts `child` on top, taking it from where it was, and gives it back.
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildAt(child, static_cast<int>(children_.size()));
        return child;
    }
    /// Makes a `T` and puts it on top.
    template <class T = Clip, class... Args>
    std::shared_ptr<T> addNew(Args&&... args) {
        return addChild(std::make_shared<T>(std::forward<Args>(args)...));
    }
    void addChildAt(NodePtr child, int index);
    /// Does nothing with null or with what isn't a child.
    void removeChild(NodePtr child);
    void removeChildren();
    /// The stacking position of a child, or -1.
    int indexOf(const Node& child) const;

    // Lookup by name, at any depth, the nearest first; "a.b" is a `b` inside `a`.

    /// Null when there is none.
    NodePtr find(std::string_view path) const;
    bool has(std::string_view path) const { return find(path) != nullptr; }
    /// These throw when there is none.
    ClipPtr clip(std::string_view path) const;
    TextFieldPtr field(std::string_view path) const;

    // The timeline. Frames count from 1; a number beyond the ends means the nearest end.

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    /// Throws for a label that the clip doesn't have.
    int frameOf(std::string_view label) const;
    bool isPlaying() const { return playing_; }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndStop(int frame) { stop(), show(frame); }
    void gotoAndPlay(int frame) { play(), show(frame); }
    void gotoAndStop(std::string_view label) { gotoAndStop(frameOf(label)); }
    void gotoAndPlay(std::string_view label) { gotoAndPlay(frameOf(label)); }

    double get(Property property) const override;
    void set(Property property, double value) override;

protected:
    /// Drops every child and starts afresh as an instance of `symbol`, or as an empty container.
    void become(SymbolPtr symbol);
    /// Empties it and every clip inside, so that a pointer kept to one of them holds no art.
    void dismantle();

private:
    friend class Stage;

    void advance();
    void show(int frame);
    void placeChildren();
    int depthFor(std::size_t placement) const;
    [[noreturn]] void missing(std::string_view what, std::string_view which) const;

    SymbolPtr symbol_;
    int frame_ = 1;
    bool playing_ = false;
    std::vector<NodePtr> children_;
    /// For each placement of the symbol, its instance while the current frame shows it.
    std::vector<NodePtr> placed_;
};

} // namespace rv
