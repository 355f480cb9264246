/*
 * Links signals and listener sets through shared slots: a slot sits in its signal's list, which
 * sets the calling order, and in the set's list, which ends the connection when the set goes. A
 * slot's `source` marks it as live; whichever side goes first sets it to null, so the other never
 * follows a dead pointer.
 */
#include "runtime/core/Signal.h"

#include <algorithm>
#include <utility>

namespace rv {

SignalBase::~SignalBase() {
    for (const auto& slot : slots_)
        slot->source = nullptr;
}

void SignalBase::send(const void* event) const {
    // Copies throughout: a handler may change the list, replace itself or destroy this signal.
    for (const auto& slot : std::vector(slots_))
        if (slot->source) {
            // Owning the handler here keeps it alive while it runs, even when it replaces itself
            // or its slot is dropped.
            const auto handler = slot->handler;
            (*handler)(event);
        }
}

Listeners& Listeners::operator=(Listeners&& other) noexcept {
    clear();
    slots_.swap(other.slots_);
    return *this;
}

void Listeners::connect(SignalBase& signal, const std::type_info& purpose,
                        SignalBase::Handler handler) {
    // Slots switched off one by one, or whose signal is gone, stay in the list until this point.
    std::erase_if(slots_, [](const auto& slot) { return !slot->source; });
    auto shared = std::make_shared<SignalBase::Handler>(std::move(handler));
    for (const auto& slot : slots_)
        if (slot->source == &signal && *slot->purpose == purpose) {
            slot->handler.swap(shared);
            return;
        }
    slots_.push_back(
        std::make_shared<SignalBase::Slot>(SignalBase::Slot{&signal, &purpose, std::move(shared)}));
    signal.slots_.push_back(slots_.back());
}

void Listeners::disconnect(const std::shared_ptr<SignalBase::Slot>& slot) {
    if (SignalBase* source = std::exchange(slot->source, nullptr))
        std::erase(source->slots_, slot);
}

void Listeners::off(const SignalBase& signal) {
    for (const auto& slot : slots_)
        if (slot->source == &signal)
            disconnect(slot);
}

bool Listeners::listensTo(const SignalBase& signal) const {
    return std::ranges::any_of(slots_, [&](const auto& slot) { return slot->source == &signal; });
}

void Listeners::clear() {
    // Emptied before disconnecting, so the loop owns its slots.
    for (const auto& slot : std::exchange(slots_, {}))
        disconnect(slot);
}

} // namespace rv
