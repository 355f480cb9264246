/*
 * Plays the service host for the network tests: an HTTP or HTTPS server on loopback, with its own
 * thread, that gives the replies a test has chosen. A POST is decoded, recorded by `note` and
 * answered by `replyTo`, which blocks while a held reply waits for `release`. The test's thread
 * and the server's share the replies, the calls and the holding flag, under one mutex. `OnlineApp`
 * starts the application with the settings file written here and collects its client's events.
 */
#include "Gateway.h"

#include "net/AMFPHP.h"
#include "runtime/net/Http.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace rv {

using namespace std::chrono_literals;

namespace {

// The width is a minimum, so `value` must fit in `size` bytes. For instance, 3 in two bytes is
// formatted as 0003.
std::string bigEndian(std::uint64_t value, int size) {
    return unhex(format("{:0{}x}", value, 2 * size));
}

std::string name(const std::string& text) {
    return bigEndian(text.size(), 2) + text;
}

/// A server with a new, self-signed certificate, which is also written to `file`.
std::unique_ptr<httplib::Server> secureServer(const std::string& owner, const std::string& file) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> held(X509_new(), X509_free);
    X509* certificate = held.get();
    X509_set_version(certificate, X509_VERSION_3);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("gateway"), -1, -1, 0);
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    X509_EXTENSION* names =
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, owner.c_str());
    X509_add_ext(certificate, names, -1);
    X509_EXTENSION_free(names);
    X509_set_pubkey(certificate, key.get());
    // The signature covers the fields set above, so it has to come last.
    X509_sign(certificate, key.get(), EVP_sha256());

    BIO* out = BIO_new_file(file.c_str(), "w");
    PEM_write_bio_X509(out, certificate);
    BIO_free(out);
    return std::make_unique<httplib::SSLServer>(certificate, key.get());
}

/// The text that follows the target in an envelope with no header.
std::string responseUri(const std::string& request, const std::string& target) {
    // Six bytes of version and counts, two of length and the target come first. With the target
    // S.m, `at` is 11, the low byte of the next length is at 12 and its text starts at 13. The URI
    // must be shorter than 128 bytes.
    const std::size_t at = 8 + target.size();
    return request.substr(at + 2, request.at(at + 1));
}

void send(const Gateway::Reply& reply, const std::string& body, httplib::Response& response) {
    response.status = reply.status;
    response.set_content(body, "application/octet-stream");
    if (!reply.location.empty())
        response.set_header("Location", reply.location);
}

} // namespace

std::string unhex(std::string_view digits) {
    std::string bytes, pair;
    bool comment = false;
    for (const char digit : digits) {
        // A newline ends the comment and is then skipped as a blank.
        comment = digit == '#' || (comment && digit != '\n');
        if (!comment && !std::isspace(digit) && (pair += digit).size() == 2)
            bytes += static_cast<char>(std::stoi(std::exchange(pair, {}), nullptr, 16));
    }
    return bytes;
}

std::string amf0::number(double value) {
    // The marker is added as a char, since a string literal would end at its zero byte.
    return '\0' + bigEndian(std::bit_cast<std::uint64_t>(value), 8);
}

std::string amf0::text(const std::string& value) {
    return '\x0c' + bigEndian(value.size(), 4) + value;
}

std::string amf0::list(const std::vector<std::string>& items) {
    std::string bytes = '\x0a' + bigEndian(items.size(), 4);
    for (const std::string& item : items)
        bytes += item;
    return bytes;
}

// The values must already be encoded. The map puts the fields in order of their keys, and an empty
// name with the marker 09 closes the object.
std::string amf0::object(const std::map<std::string, std::string>& fields) {
    std::string bytes = "\x03";
    for (const auto& [key, value] : fields)
        bytes += name(key) + value;
    return bytes + unhex("0000 09");
}

std::string amf0::envelope(const std::string& target, const std::string& value) {
    return unhex("0003 0000 0001") + name(target) + name("null") + bigEndian(value.size(), 4) +
           value;
}

std::string record(const std::string& pseudo, double score, const std::string& user) {
    return amf0::object({{"pseudo", amf0::text(pseudo)},
                         {"score", amf0::number(score)},
                         {"date", amf0::text("2027-01-15")},
                         {"user_id", amf0::text(user)}});
}

// `folder_` is declared before `server_`, so the folder exists when the certificate is written
// into it.
Gateway::Gateway(Options options)
    : server_(options.https ? secureServer(options.certified, folder_.path + "/gateway.pem")
                            : std::make_unique<httplib::Server>()) {
    setenv("no_proxy", "127.0.0.1", 1);
    on("params.xml", {"<params/>"});
    on("addUser", {amf0::YES});
    on("getTopScores", {amf0::list({})});
    on("addNewScore", {amf0::list({amf0::number(1), amf0::number(12)})});

    server_->Get("/ruziravudored/params.xml", [this](const auto&, httplib::Response& response) {
        const Reply reply = replyTo("params.xml");
        send(reply, reply.body, response);
    });
    server_->Post("/ruziravudored/AMFPHP/Amfphp/", [this](const auto& request, auto& response) {
        EXPECT_EQ(request.get_header_value("Content-Type"), "application/x-amf");
        const AmfMessage call = decodeAmfEnvelope(request.body).at(0);
        // `note` runs before `replyTo` can block, so a held call is in `calls` at once.
        const Reply reply = replyTo(note(call), call.body[0].text());
        // The client matches an answer to its call by this target, such as /1/onResult for the
        // call /1.
        const std::string target = responseUri(request.body, call.target) + "/" + reply.handler;
        send(reply, reply.handler.empty() ? reply.body : amf0::envelope(target, reply.body),
             response);
    });
    server_->set_keep_alive_max_count(1);
    server_->set_tcp_nodelay(true);
    host = format("127.0.0.1:{}", server_->bind_to_any_port("127.0.0.1"));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop sent before the server runs could be missed, and the destructor would then hang in
    // `join`.
    while (!server_->is_running())
        std::this_thread::yield();

    settings = folder_.path + "/settings.json";
    std::ofstream(settings) << format(R"({{"serviceHost": "{}", "caFile": "{}"}})", host,
                                      options.https && options.trusted ? "gateway.pem" : "");
}

Gateway::~Gateway() {
    // A handler still blocked on a held reply would keep the thread from ending.
    release();
    server_->stop();
    thread_.join();
}

void Gateway::on(const std::string& request, Reply reply) {
    const std::lock_guard lock(mutex_);
    replies_[request] = std::move(reply);
}

void Gateway::release() {
    const std::lock_guard lock(mutex_);
    // The flag is not set again, so replies marked held later go out at once.
    holding_ = false;
    released_.notify_all();
}

std::vector<std::string> Gateway::calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

/// Gives the call's name without the service's.
std::string Gateway::note(const AmfMessage& call) {
    EXPECT_THAT(call.target, testing::StartsWith("HighScores."));
    const std::string method = replaceFirst(call.target, "HighScores.", "");
    std::string line = method;
    for (const AmfValue& argument : call.body.items())
        line += argument.isText() ? format(" '{}'", argument.text()) : " " + argument.text();
    const std::lock_guard lock(mutex_);
    calls_.push_back(line);
    return method;
}

Gateway::Reply Gateway::replyTo(const std::string& request, const std::string& argument) {
    std::unique_lock lock(mutex_);
    const std::string exact = request + " " + argument;
    // The reply is copied, since `on` may replace it during the wait. A request with no reply set
    // makes `at` throw.
    const Reply reply = replies_.at(replies_.contains(exact) ? exact : request);
    // Waiting gives up the mutex, so other calls can still be recorded and answered.
    released_.wait(lock, [&] { return !reply.held || !holding_; });
    return reply;
}

// The comma expression puts the gateway's settings into the options before the base class receives
// them.
OnlineApp::OnlineApp(const SavedGame& saved, const Gateway& gateway, DriverOptions chosen)
    : App(saved, (chosen.settings = gateway.settings, chosen)) {
    for (const std::string event :
         {"errorConnexion", "dataSent", "getTopScoresReceived", "addNewScoreReceived", "dataError"})
        listeners_.on(AMFPHP::dispatcher[event], [this, event](const std::string& value) {
            heard_.push_back(value.empty() ? event : event + " " + value);
        });
}

void OnlineApp::netUntil(std::size_t count) {
    // At a millisecond or more a turn, this gives up after ten seconds at the earliest. Ending
    // below `count` fails as well.
    for (int turn = 0; turn < 10'000 && http().pending() > count; ++turn) {
        Runtime::current().enter([] { http().poll(); });
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(http().pending(), count);
}

} // namespace rv
