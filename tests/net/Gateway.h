#pragma once

#include "../shell/App.h"
#include "runtime/net/Amf.h"

#include <condition_variable>
#include <thread>

namespace httplib {
class Server;
}

namespace rv {

/// Bytes from hexadecimal digits; blanks, and comments from `#` on, are skipped.
std::string unhex(std::string_view digits);

/// Values in AMF0, and the envelope around one.
namespace amf0 {
inline const std::string NUL = "\x05", YES = "\x01\x01", NO = unhex("01 00");
std::string number(double value);
std::string text(const std::string& value);
std::string list(const std::vector<std::string>& items);
std::string object(const std::map<std::string, std::string>& fields);
std::string envelope(const std::string& target, const std::string& value);
} // namespace amf0

/// A record of a top list.
std::string record(const std::string& pseudo, double score, const std::string& user = "other");

/// The service host, on loopback: the remote parameters and the high-score gateway.
class Gateway {
public:
    struct Options {
        bool https = true;
        /// Whom the certificate is made out to, and whether the application is told to trust it.
        std::string certified = "IP:127.0.0.1";
        bool trusted = true;
    };
    struct Reply {
        /// A value in AMF0, which is put in an envelope unless there is no `handler`.
        std::string body;
        std::string handler = "onResult";
        int status = 200;
        std::string location;
        /// Not sent until `release`.
        bool held = false;
    };

    explicit Gateway(Options options);
    Gateway() : Gateway(Options{}) {}
    ~Gateway();

    /// From now on, the reply to "params.xml" or to a call, such as "addUser". One for a call with
    /// its first argument, such as "getTopScores Bee", comes first.
    void on(const std::string& request, Reply reply);
    void release();
    /// Each call so far, as its name and its arguments, with texts in quotes.
    std::vector<std::string> calls() const;

    std::string host, settings;

private:
    Reply replyTo(const std::string& request, const std::string& argument = {});
    std::string note(const AmfMessage& call);

    TemporaryFolder folder_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool holding_ = true;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> calls_;
};

/// The application on its home menu, with a gateway as its service host.
class OnlineApp : public App {
public:
    OnlineApp(const SavedGame& saved, const Gateway& gateway, DriverOptions chosen = {});

    /// Lets answers arrive, with no frame passing, until only `count` requests are pending.
    void netUntil(std::size_t count);
    /// The client's events since the last time, each with its value.
    std::vector<std::string> heard() { return std::exchange(heard_, {}); }

private:
    std::vector<std::string> heard_;
    Listeners listeners_;
};

} // namespace rv
