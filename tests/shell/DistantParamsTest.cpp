/*
 * Checks how the version number in an XML document fetched over HTTPS decides Config::OLDVERSION.
 * A loopback server with a self-signed certificate serves a body that the test swaps between
 * checks. For each check a settings file is written that points at the server's port, a fresh
 * Driver is started on it, and the flag is read once app.net() returns. The body is written by the
 * test thread and read by the server's thread, so both take the same mutex.
 */
#include "App.h"
#include "config/Config.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace rv {

namespace {

/// The maker's service on loopback, with a certificate of its own making.
class ParamsServer {
public:
    ParamsServer() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = selfSigned(key);
        BIO* file = BIO_new_file((folder_.path + "/ca.pem").c_str(), "w");
        PEM_write_bio_X509(file, certificate);
        BIO_free(file);
        // The server must be built before the two frees below. OpenSSL counts references, so its
        // context keeps the certificate and key alive.
        server_.emplace(certificate, key);
        X509_free(certificate);
        EVP_PKEY_free(key);

        server_->Get("/ruziravudored/params.xml", [this](auto&, httplib::Response& response) {
            const std::lock_guard lock(mutex_);
            response.set_content(body_, "text/xml");
        });
        // Binding happens on this thread, before listening starts, so port_ is already known when
        // a settings file needs it.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Wait for the loop to run, so that neither the first request nor the stop() in the
        // destructor comes too early.
        while (!server_->is_running())
            std::this_thread::yield();
    }
    ~ParamsServer() {
        server_->stop();
        thread_.join();
    }

    /// Starts the application against this answer, and says whether it then counts as outdated.
    bool outdates(const std::string& body, bool trusted = true) {
        {
            const std::lock_guard lock(mutex_);
            body_ = body;
        }
        const std::string settings = folder_.path + "/settings.json";
        // The temporary stream closes at the end of this statement, so the settings are on disk
        // before the Driver starts.
        std::ofstream(settings) << format(R"({{"serviceHost": "127.0.0.1:{}", "caFile": "{}"}})",
                                          port_, trusted ? "ca.pem" : "");
        Driver app({.os = "Windows", .settings = settings});
        app.net();
        return Config::OLDVERSION;
    }

private:
    static X509* selfSigned(EVP_PKEY* key) {
        X509* certificate = X509_new();
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Naming the subject as issuer and signing with its own key lets ca.pem, a copy of this
        // certificate, serve as its authority.
        X509_set_issuer_name(certificate, name);
        X509_set_pubkey(certificate, key);
        X509_sign(certificate, key, EVP_sha256());
        return certificate;
    }

    TemporaryFolder folder_;
    std::optional<httplib::SSLServer> server_;
    std::thread thread_;
    std::mutex mutex_;
    std::string body_;
    int port_ = 0;
};

} // namespace

TEST(DistantParams, OnlyATrustedHigherVersionOutdatesTheApplication) {
    ParamsServer server;
    // The spaces around 34 and the unknown element before it must not hide the version.
    const std::string newer = "<params><autre/><version> 34 </version></params>";
    EXPECT_TRUE(server.outdates(newer));
    EXPECT_FALSE(server.outdates(newer, false));
    // Neither 33 nor 33.9 counts as newer, while 34 does. Text that is no finite number, a missing
    // element, broken XML and an empty body must all leave the flag false.
    for (const char* body : {"<p><version>33</version></p>", "<p><version>33.9</version></p>",
                             "<p><version>inf</version></p>", "<p><version>many</version></p>",
                             "<p/>", "<p><version>34</p>", ""})
        EXPECT_FALSE(server.outdates(body)) << body;
}

} // namespace rv
