#pragma once

#include "runtime/core/Signal.h"
#include "runtime/net/Amf.h"

namespace rv {

/// Remote procedure calls to an AMF gateway, one HTTP request each. Calls may overlap; each answer
/// goes to its own call's handlers, in a later frame, even when the connection is gone by then.
class Remoting {
public:
    using Handler = std::function<void(const AmfValue&)>;
    struct Failure {
        std::string reason;
        /// The gateway's certificate was refused.
        bool security = false;
    };

    /// `caFile` holds certificates to trust instead of the system's.
    explicit Remoting(std::string url, std::string caFile = {})
        : url_(std::move(url)), caFile_(std::move(caFile)) {}

    void call(std::string_view name, const std::vector<AmfArgument>& arguments, Handler onResult,
              Handler onFault);

    /// A call came to neither a result nor a fault.
    Signal<Failure>& failed() const { return *failed_; }

private:
    const std::string url_, caFile_;
    const std::shared_ptr<Signal<Failure>> failed_ = std::make_shared<Signal<Failure>>();
    int calls_ = 0;
};

} // namespace rv
