#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace rv {

struct HttpRequest {
    std::string url;
    /// With a content type the request is a POST of `body`; without, a GET.
    std::string contentType, body;
    /// Certificates to trust instead of the system's.
    std::string caFile;
};

struct HttpResponse {
    bool ok() const { return error.empty(); }

    /// Why it failed; a status outside 200 to 299 and a body over 8 MiB are failures.
    std::string error;
    /// The peer's certificate was refused.
    bool securityError = false;
    std::string body;
};

/// HTTP and HTTPS that never block: answers arrive at the start of a later frame. There is no
/// time-out, and a redirect never changes the scheme.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit Http(bool offline);
    ~Http();

    void send(HttpRequest request, Callback callback);
    std::size_t pending() const { return transfers_.size(); }
    void poll();

private:
    struct Transfer;
    void start(Transfer& transfer);

    const bool offline_;
    void* multi_ = nullptr;
    std::list<std::unique_ptr<Transfer>> transfers_;
};

Http& http();

} // namespace rv
