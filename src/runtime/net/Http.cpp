/*
 * Runs HTTP requests side by side through one curl multi handle, without blocking the caller. A
 * Transfer holds one request from send() until its callback has run, and owns the memory that curl
 * points into meanwhile. poll() has to be called again and again: it moves the data, marks
 * finished transfers as done, and only then runs their callbacks. Offline, a transfer is done and
 * failed from the start, so its callback still comes from poll().
 */
#include "runtime/net/Http.h"

#include "runtime/Runtime.h"
#include "runtime/core/Text.h"

#include <curl/curl.h>

#include <algorithm>

namespace rv {

namespace {

constexpr std::size_t MAX_BODY = 8 << 20;

// Taking less than was offered makes curl abort with a write error, so a body that would pass the
// limit fails instead of being cut short. Exactly 8 << 20 bytes still pass.
std::size_t receive(char* bytes, std::size_t, std::size_t count, void* into) {
    auto& body = *static_cast<std::string*>(into);
    if (body.size() + count > MAX_BODY)
        return 0;
    body.append(bytes, count);
    return count;
}

} // namespace

struct Http::Transfer {
    // Curl wants a handle taken out of its multi before cleanup, and the header list must outlast
    // the handle that uses it. Offline both are null.
    ~Transfer() {
        if (easy) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }

    // A transport error wins over the status, which stays 0 if no response came.
    void finish(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (code != CURLE_OK)
            response.error = curl_easy_strerror(code);
        else if (status < 200 || status > 299)
            response.error = format("HTTP status {}", status);
        response.securityError = code == CURLE_PEER_FAILED_VERIFICATION;
        done = true;
    }

    HttpRequest request;
    Callback callback;
    HttpResponse response;
    bool done = false;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
};

Http& http() {
    return *Runtime::current().http;
}

Http::Http(bool offline) : offline_(offline) {}

Http::~Http() {
    // Each Transfer takes its handle out of multi_, so they must go first. Callbacks still waiting
    // are dropped uncalled.
    transfers_.clear();
    if (multi_)
        curl_multi_cleanup(multi_);
}

void Http::send(HttpRequest request, Callback callback) {
    Transfer& transfer = *transfers_.emplace_back(std::make_unique<Transfer>());
    transfer.request = std::move(request);
    transfer.callback = std::move(callback);
    if (offline_) {
        transfer.response.error = "no network";
        transfer.done = true;
    } else {
        start(transfer);
    }
}

void Http::start(Transfer& transfer) {
    if (!multi_)
        multi_ = curl_multi_init();
    const HttpRequest& request = transfer.request;
    transfer.multi = multi_;
    CURL* easy = transfer.easy = curl_easy_init();
    const char* scheme = request.url.starts_with("https:") ? "https" : "http";
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, scheme);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Without this curl would turn a POST into a GET after a 301, 302 or 303.
    curl_easy_setopt(easy, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Quitting must not wait for a name lookup that hangs.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.response.body);
    if (!request.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
        // Otherwise the system's folder would be trusted besides the given file.
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    } else {
        // The system's certificates are looked up one by one in their folder: parsing the whole
        // bundle would cost several frames.
        char* folder = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CAPATH, &folder) == CURLE_OK && folder)
            curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
    }
    if (!request.contentType.empty()) {
        transfer.headers =
            curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        // Curl copies neither the header list nor the body, so both stay in the Transfer. The size
        // is given because the body may hold zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    curl_multi_add_handle(multi_, easy);
}

void Http::poll() {
    if (multi_ && !transfers_.empty()) {
        int count = 0;
        curl_multi_perform(multi_, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi_, &count))
            for (const auto& transfer : transfers_)
                if (message->msg == CURLMSG_DONE && transfer->easy == message->easy_handle)
                    transfer->finish(message->data.result);
    }
    // What the callbacks send joins the end of the list and waits for the next frame.
    auto at = transfers_.begin();
    for (std::size_t left = transfers_.size(); left > 0; --left) {
        if (!(*at)->done) {
            ++at;
            continue;
        }
        // It leaves the list first, so a callback that throws isn't run again. The response lives
        // only until the callback returns.
        const auto transfer = std::move(*at);
        at = transfers_.erase(at);
        transfer->callback(transfer->response);
    }
}

} // namespace rv
