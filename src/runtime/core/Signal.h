#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace rv {

/// The untyped part of a signal: who listens, in the order in which they came.
class SignalBase {
public:
    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;
    ~SignalBase();

    std::size_t listenerCount() const { return slots_.size(); }

protected:
    void send(const void* event) const;

private:
    friend class Listeners;
    using Handler = std::function<void(const void*)>;
    struct Slot {
        SignalBase* source; // null once disconnected
        const std::type_info* purpose;
        std::shared_ptr<Handler> handler;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

struct Nothing {};

/// Something that happens. A listener added during a dispatch hears the next one; a listener
/// removed during it hears no more.
template <class Event = Nothing>
class Signal : public SignalBase {
public:
    void emit(const Event& event = {}) const { send(&event); }
};

/// A set of listeners that go off together, at the latest when the set is dropped.
class Listeners {
public:
    Listeners() = default;
    Listeners(Listeners&&) = default;
    Listeners& operator=(Listeners&& other) noexcept;
    ~Listeners() { clear(); }

    /// `handler` takes the event or nothing. The same lambda of the source code is on a signal
    /// at most once: putting it on again replaces it where it stands.
    template <class Event, class F>
    void on(Signal<Event>& signal, F handler) {
        connect(signal, typeid(F), [handler = std::move(handler)](const void* event) {
            if constexpr (std::is_invocable_v<F, const Event&>)
                handler(*static_cast<const Event*>(event));
            else
                handler();
        });
    }
    void off(const SignalBase& signal);
    bool listensTo(const SignalBase& signal) const;
    void clear();

private:
    void connect(SignalBase& signal, const std::type_info& purpose, SignalBase::Handler handler);
    static void disconnect(const std::shared_ptr<SignalBase::Slot>& slot);

    std::vector<std::shared_ptr<SignalBase::Slot>> slots_;
};

using Action = std::function<void()>;

} // namespace rv
