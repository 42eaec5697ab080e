#include "runtime/Http.h"
#include "runtime/Network.h"
#include "support/Loopback.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace rt {
namespace {

// A key and a self-signed certificate for 127.0.0.1, the certificate also
// written to a file for the client to trust.
struct TestCertificate {
    // These initialisers run in declaration order before the constructor body, so the key, the
    // empty certificate and the file name exist when the body fills them in.
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    std::string file = ::testing::TempDir() + "/http_test_cert.pem";
    TestCertificate() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // The validity starts 60 seconds in the past and ends an hour ahead, so a small clock
        // difference does not make the new certificate look not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        // The certificate takes its own reference to the key, so the destructor still has to free
        // both.
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // The issuer is the certificate's own subject, which together with signing by its own key
        // makes it self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // An IP address is matched against the alternative name of type IP, not the common name,
        // so this entry lets a client accept the host 127.0.0.1. X509_add_ext stores a copy, which
        // is why the loop frees its own extension.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing comes after every field and extension is set, because the signature covers them;
        // a later change would invalidate it.
        X509_sign(cert, key, EVP_sha256());
        FILE* out = std::fopen(file.c_str(), "w");
        PEM_write_X509(out, cert);
        std::fclose(out);
    }
    ~TestCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// Answers each connection on 127.0.0.1 with a canned reply, keeping the
// request line and headers it received. A reply of "" holds the connection
// open without answering until the server is destroyed. With a certificate
// it speaks TLS.
class LoopbackServer {
  public:
    // The port is bound on the constructing thread, so port() and url() are usable as soon as the
    // constructor returns. The thread starts last because serve() reads ssl_, fd_ and reply_.
    explicit LoopbackServer(std::string reply, const TestCertificate* tls = nullptr)
        : reply_(std::move(reply)) {
        if (tls) {
            ssl_ = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate(ssl_, tls->cert);
            SSL_CTX_use_PrivateKey(ssl_, tls->key);
        }
        fd_ = BindLoopback(&port_, true);
        thread_ = std::thread([this] { serve(); });
    }
    // Setting stop_ ends the wait of a server that gives no answer, and the shutdown wakes an
    // accept still waiting for a client. The TLS context is freed after the join, since serve()
    // may use it until then.
    ~LoopbackServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
        if (ssl_) SSL_CTX_free(ssl_);
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return std::string(ssl_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string request;  // read after the client has finished

  private:
    // Handles a single connection and then ends, so a test that fetches twice needs a second
    // server.
    void serve() {
        int c = ::accept(fd_, nullptr, nullptr);
        // Reached when the server is destroyed before a client connects, as with the temporaries
        // the tests make just to get a closed port.
        if (c < 0) return;
        SSL* s = nullptr;
        if (ssl_) {
            s = SSL_new(ssl_);
            SSL_set_fd(s, c);
            if (SSL_accept(s) <= 0) {  // the client refused the certificate
                SSL_free(s);
                ::close(c);
                return;
            }
        }
        char buf[4096];
        // The request may arrive in several pieces, so reading goes on until the blank line that
        // ends the headers. A GET has no body to wait for.
        while (request.find("\r\n\r\n") == std::string::npos) {
            int n = s ? SSL_read(s, buf, sizeof buf) : static_cast<int>(::recv(c, buf, sizeof buf, 0));
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        if (reply_.empty()) {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else if (s) {
            SSL_write(s, reply_.data(), static_cast<int>(reply_.size()));
        } else {
            ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        }
        if (s) {
            // Sends the TLS closing alert before the socket closes, so the client can tell a
            // proper end from a cut connection.
            SSL_shutdown(s);
            SSL_free(s);
        }
        ::close(c);
    }
    SSL_CTX* ssl_ = nullptr;
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the destructor's thread sets it while the serving thread polls it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct HttpFixture : ::testing::Test {
    EventQueue queue;
    std::vector<std::string> log;  // "ok <status> <body>" or "error <status> <message>"

    // Sends one request and pumps it to its end, leaving exactly one new line in log. The
    // callbacks hold references to this fixture's log, so they must run while the fixture lives.
    void fetch(HttpClient& client, const std::string& url) {
        std::string error;
        ASSERT_TRUE(client.get(
            url,
            [&](const HttpResponse& r) { log.push_back("ok " + std::to_string(r.status) + " " + r.body); },
            [&](const HttpError& e) { log.push_back("error " + std::to_string(e.status) + " " + e.message); },
            &error))
            << error;
        // Taken after get() and compared again before the drain, this count shows that finishing a
        // request merely queues its event. The drain then has to add one line, no more and no
        // less.
        size_t before = log.size();
        while (client.pending() > 0) {
            client.waitForFinished(1000);
            client.poll();
        }
        EXPECT_EQ(log.size(), before) << "events wait for the queue";
        queue.drain();
        ASSERT_EQ(log.size(), before + 1);
    }
};

TEST_F(HttpFixture, RepliesAndFailures) {
    // One byte over the limit of 1000 given to the client below. The chunked case announces the
    // same size in hexadecimal: 3e9 is 3 * 256 + 14 * 16 + 9 = 1001.
    std::string big(1001, 'x');
    struct Case {
        const char* name;
        std::string reply;
        // Failures of the transfer itself are logged with status 0, even when the server's status
        // line said 200, as in the oversize cases. An answered 404 keeps its own status.
        std::string expected;           // start of the log line
        std::string expectedTail = "";  // part of the log line
    } cases[] = {
        {"content length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", "ok 200 hello"},
        {"read to close", "HTTP/1.0 200 OK\r\n\r\nuntil closed", "ok 200 until closed"},
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n6;x=1\r\npedia \r\n0\r\n\r\n",
         "ok 200 Wikipedia "},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", "error 404 ",
         "answered 404"},
        {"oversize by length", "HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n" + big, "error 0 ",
         "larger than 1000"},
        {"oversize to close", "HTTP/1.0 200 OK\r\n\r\n" + big, "error 0 ", "larger than 1000"},
        {"oversize chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3e9\r\n" + big + "\r\n0\r\n\r\n", "error 0 ",
         "larger than 1000"},
        {"truncated", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort", "error 0 ", "truncated"},
        {"not http", "SSH-2.0-OpenSSH\r\n\r\n", "error 0 ", "not an HTTP response"},
        {"no answer", "", "error 0 ", "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.reply);
        // The silent server gets a limit of 100 so the timeout comes quickly, the others 10000 so
        // a slow machine does not cause one. The client is declared after the server and so is
        // destroyed first.
        HttpClient client(queue, {c.reply.empty() ? 100 : 10000, 1000, ""});
        fetch(client, server.url("/report?id=7&x=%20"));
        // rfind with position 0 can match at the start alone, so this is a test for a prefix.
        EXPECT_EQ(log.back().rfind(c.expected, 0), 0u) << log.back();
        EXPECT_NE(log.back().find(c.expectedTail), std::string::npos) << log.back();
        // A reply shows that the server had finished reading the request. The silent server gives
        // no such sign, so its request is not examined.
        if (!c.reply.empty()) {
            // The path and query must go out as written, with %20 not decoded.
            EXPECT_EQ(server.request.rfind("GET /report?id=7&x=%20 HTTP/1.1\r\n", 0), 0u) << server.request;
            EXPECT_NE(server.request.find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"),
                      std::string::npos)
                << server.request;
        }
    }
}

TEST_F(HttpFixture, HttpsVerifiesTheServersCertificate) {
    TestCertificate cert;
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nsecure";
    {
        LoopbackServer server(reply, &cert);
        HttpClient client(queue, {10000, 1000, cert.file});
        fetch(client, server.url("/probe?k=1"));
        EXPECT_EQ(log.back(), "ok 200 secure");
        EXPECT_EQ(server.request.rfind("GET /probe?k=1 HTTP/1.1\r\n", 0), 0u) << server.request;
    }
    {
        // The same certificate on a new server; the one difference that matters is that the client
        // is not given the certificate's file.
        LoopbackServer server(reply, &cert);
        HttpClient client(queue, {10000, 1000, ""});  // the system's certificates do not know it
        fetch(client, server.url("/probe?k=1"));
        EXPECT_EQ(log.back().rfind("error 0 https://127.0.0.1:", 0), 0u) << log.back();
        EXPECT_NE(log.back().find("not trusted"), std::string::npos) << log.back();
        EXPECT_EQ(log.back().find("k=1"), std::string::npos) << "the query stays out of messages";
    }
}

TEST_F(HttpFixture, ConnectionRefusedIsAnErrorEvent) {
    // The temporary server is destroyed at the end of this statement, so nothing listens on the
    // port when the client tries it.
    int port = LoopbackServer("x").port();  // a port that just closed
    HttpClient client(queue);
    fetch(client, "http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_NE(log.back().find("cannot connect"), std::string::npos) << log.back();
}

// A probe counts any answer of the server as reachable, and no answer, or an
// address it cannot fetch, as unreachable.
TEST_F(HttpFixture, NetworkProbeFetchesItsAddress) {
    HttpClient client(queue, {10000, 1000, ""});
    NetworkMonitor net(queue, true);
    // The monitor is given the client's address; the client is declared first and therefore
    // outlives it.
    net.setProbeClient(&client);
    // Runs one probe to its end and expects a single answer. It returns true when that answer and
    // net.reachable() both say so, which means a true result checks the two together.
    auto probe = [&](const std::string& url) {
        net.setProbeAddress(url);
        std::vector<bool> answers;
        net.startProbe([&](bool r) { answers.push_back(r); });
        while (client.pending() > 0) {
            client.waitForFinished(1000);
            client.poll();
        }
        queue.drain();
        EXPECT_EQ(answers.size(), 1u) << url;
        return !answers.empty() && answers[0] && net.reachable();
    };
    {
        LoopbackServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        EXPECT_TRUE(probe(server.url("/")));
    }
    const int closed = LoopbackServer("x").port();
    EXPECT_FALSE(probe("http://127.0.0.1:" + std::to_string(closed) + "/"));
    // The client cannot send to such an address, yet the probe still has to give its one answer,
    // false, once the queue is drained.
    EXPECT_FALSE(probe("ftp://127.0.0.1/"));
    {
        LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        net.setProbeAddress(server.url("/"));
        bool called = false;
        // The probe is stopped before the client is polled. The pumping below still runs, so an
        // answer that slipped through would set called.
        net.stopProbe(net.startProbe([&](bool) { called = true; }));
        while (client.pending() > 0) {
            client.waitForFinished(1000);
            client.poll();
        }
        queue.drain();
        EXPECT_FALSE(called) << "a stopped probe reports nothing";
    }
}

// The expected fields show the rules: the scheme may be in capitals, the port defaults to 80 or
// 443, the fragment is dropped, brackets around an IPv6 host are removed, and a missing path
// becomes a slash, so "?q" gives "/?q".
TEST(HttpUrlTest, AddressesThatCannotBeSent) {
    struct Case {
        const char* url;
        const char* error;  // "" when it parses
        const char* host = "";
        int port = 0;
        const char* target = "";
    } cases[] = {
        {"http://example.org", "", "example.org", 80, "/"},
        {"HTTP://example.org:8080/a/b?c=d#frag", "", "example.org", 8080, "/a/b?c=d"},
        {"http://example.org?q", "", "example.org", 80, "/?q"},
        {"http://[::1]:81/x", "", "::1", 81, "/x"},
        {"https://example.org/a", "", "example.org", 443, "/a"},
        {"HTTPS://example.org:8443", "", "example.org", 8443, "/"},
        {"ftp://example.org/", "not an http address"},
        {"example.org", "not an http address"},
        {"http://", "no host"},
        {"http://:80/", "no host"},
        {"http://host:0/", "bad port"},
        {"http://host:99999/", "bad port"},
        {"http://host:8o/", "bad port"},
        {"http://user@host/", "addresses with user names are not supported"},
        {"http://host/a b", "bad path"},
        {"http://host/a\r\nX: y", "bad path"},
    };
    for (const auto& c : cases) {
        HttpUrl u;
        EXPECT_EQ(ParseHttpUrl(c.url, &u), c.error) << c.url;
        // Host, port and target are compared for addresses that parse; after an error they are not
        // looked at.
        if (std::string(c.error).empty()) {
            EXPECT_EQ(u.host, c.host) << c.url;
            EXPECT_EQ(u.port, c.port) << c.url;
            EXPECT_EQ(u.target, c.target) << c.url;
        }
    }
    EventQueue queue;
    HttpClient client(queue);
    bool called = false;
    std::string error;
    // The refusal is given at once through the return value and the error text. Polling and
    // draining afterwards would bring out an event queued by mistake.
    EXPECT_FALSE(client.get(
        "ftp://example.org/", [&](auto&) { called = true; }, [&](auto&) { called = true; }, &error));
    EXPECT_NE(error.find("not an http address"), std::string::npos);
    EXPECT_EQ(client.pending(), 0u);
    client.poll();
    queue.drain();
    EXPECT_FALSE(called) << "a request that cannot be sent raises no event";
}

TEST(HttpClientTest, DestroyingTheClientCancelsRunningRequests) {
    EventQueue queue;
    LoopbackServer silent("");
    bool called = false;
    {
        // With a limit of 60000 and a server that stays silent, the request is still running when
        // the block ends, so it is the destructor that ends it. The queue lives outside the block
        // and is drained afterwards to reveal leftover events.
        HttpClient client(queue, {60000, 1000, ""});
        ASSERT_TRUE(client.get(
            silent.url("/"), [&](auto&) { called = true; }, [&](auto&) { called = true; }));
    }
    queue.drain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace rt
