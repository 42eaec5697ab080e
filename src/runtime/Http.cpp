/*
 * Fetches each address on a thread of its own and brings the outcome back to the thread that owns
 * the client. get() checks the address, files the handlers under a fresh id and starts Run, which
 * drives one curl transfer and leaves a Finished record in Shared. poll() collects these records,
 * joins their threads and posts the handlers to the queue. Only Shared is touched from both sides,
 * under its mutex; handlers_ and threads_ have no lock, so get(), poll() and pending() belong on
 * one thread.
 */
#include "runtime/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include "runtime/TextUtil.h"

namespace rt {

namespace {

// curl's global set-up must be done before transfers start on other threads; the flag keeps it to
// one run however many clients are made.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    std::string data;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

size_t OnData(char* ptr, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // Checked before appending, so data does not grow past maxBytes: with a limit of 100 and 90
    // bytes held, a chunk of 20 is refused whole. A body of exactly maxBytes passes.
    if (body->data.size() + n > body->maxBytes) {
        body->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    body->data.append(ptr, n);
    return n;
}

struct Easy {
    CURL* h = curl_easy_init();
    CURLM* m = curl_multi_init();
    bool added = false;
    ~Easy() {
        // The easy handle has to leave the multi handle before either is cleaned up. added stays
        // false when the request failed before that point.
        if (added) curl_multi_remove_handle(m, h);
        if (h) curl_easy_cleanup(h);
        if (m) curl_multi_cleanup(m);
    }
};

// Why a transfer failed, in the client's own words.
std::string Reason(CURLcode code, const Body& body, size_t maxBytes, const char* detail) {
    const std::string extra = detail && *detail ? std::string(": ") + detail : std::string();
    // Tested before the code, because a body stopped by OnData reaches here as a mere write error.
    // The other code means the declared length was already too large.
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "response larger than " + std::to_string(maxBytes) + " bytes";
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "cannot resolve the host" + extra;
        case CURLE_COULDNT_CONNECT:
            return "cannot connect" + extra;
        case CURLE_PARTIAL_FILE:
            return "truncated response";
        case CURLE_GOT_NOTHING:
            return "connection closed before a response";
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "not an HTTP response";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "the server's certificate is not trusted" + extra;
        case CURLE_SSL_CONNECT_ERROR:
            return "secure connection failed" + extra;
        default:
            return std::string(curl_easy_strerror(code)) + extra;
    }
}

}  // namespace

// *out is written only on success and may be null when just the check is wanted.
std::string ParseHttpUrl(const std::string& url, HttpUrl* out) {
    // Eight characters hold the longest scheme prefix. Only this copy is lowered; the rest keeps
    // its case, which matters in paths.
    std::string lower = text::Lower(url.substr(0, 8));
    HttpUrl u;
    std::string rest;
    if (lower.rfind("https://", 0) == 0) {
        u.https = true;
        u.port = 443;
        rest = url.substr(8);
    } else if (lower.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        return "not an http address";
    }
    rest = rest.substr(0, rest.find('#'));
    size_t end = rest.find_first_of("/?");
    std::string authority = rest.substr(0, end);
    u.target = end == std::string::npos ? "/" : rest.substr(end);
    // A query may follow the host directly: "host?x=1" gets the target "/?x=1".
    if (u.target[0] == '?') u.target = "/" + u.target;
    if (authority.find('@') != std::string::npos) return "addresses with user names are not supported";
    size_t colon = authority.rfind(':');
    // A colon with a closing bracket after it is part of a bracketed IPv6 host and starts no port.
    if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        std::string port = authority.substr(colon + 1);
        // The limit of five digits keeps stoi from overflowing; values such as 0 or 70000 are then
        // refused by the range check.
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit((unsigned char)c); }))
            return "bad port";
        u.port = std::stoi(port);
        if (u.port < 1 || u.port > 65535) return "bad port";
        authority = authority.substr(0, colon);
    }
    if (authority.size() >= 2 && authority.front() == '[' && authority.back() == ']')
        authority = authority.substr(1, authority.size() - 2);
    if (authority.empty()) return "no host";
    for (char c : authority)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return "bad host";
    for (char c : u.target)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return "bad path";
    u.host = authority;
    if (out) *out = u;
    return "";
}

HttpClient::HttpClient(EventQueue& queue, HttpOptions options) : queue_(queue), options_(std::move(options)) {
    InitCurlOnce();
}

HttpClient::~HttpClient() {
    {
        // The lock is released before the joins: running threads need it to read the flag and to
        // file their result, and would otherwise never end. Results filed now are dropped without
        // calling a handler.
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->cancelled = true;
    }
    for (auto& [id, t] : threads_)
        if (t.joinable()) t.join();
}

bool HttpClient::get(const std::string& url, CompleteHandler onComplete, ErrorHandler onError,
                     std::string* error, int timeoutMs) {
    HttpUrl u;
    if (std::string why = ParseHttpUrl(url, &u); !why.empty()) {
        if (error) *error = url + ": " + why;
        return false;
    }
    uint64_t id = ++nextId_;
    handlers_[id] = {std::move(onComplete), std::move(onError)};
    HttpOptions options = options_;
    // Changes the copy only, so later requests keep the client's own time-out.
    if (timeoutMs > 0) options.timeoutMs = timeoutMs;
    // The thread gets copies and a share of Shared, nothing that points into the client. The
    // fragment is cut off, as it is not meant for the server.
    threads_[id] = std::thread(&HttpClient::Run, shared_, id, url.substr(0, url.find('#')), options);
    return true;
}

void HttpClient::poll() {
    std::vector<Finished> done;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // Swapped out so that the lock is held briefly and the joins below run without it.
        done.swap(shared_->finished);
    }
    for (auto& f : done) {
        auto t = threads_.find(f.id);
        if (t != threads_.end()) {
            // The record is filed as the thread's last work, so this wait is short. Erasing a
            // thread that was not joined would terminate the program.
            t->second.join();
            threads_.erase(t);
        }
        auto h = handlers_.find(f.id);
        if (h == handlers_.end()) continue;
        Handlers handlers = std::move(h->second);
        handlers_.erase(h);
        // The event owns its handlers and its result, so it can still run after the client is
        // gone. pending() has stopped counting the request by now, even though its handler has yet
        // to run.
        queue_.post([handlers = std::move(handlers), f = std::move(f)] {
            if (f.ok && handlers.onComplete) handlers.onComplete(f.response);
            if (!f.ok && handlers.onError) handlers.onError(f.error);
        });
    }
}

void HttpClient::waitForFinished(int timeoutMs) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    // Returns at once when a result is already waiting. It takes nothing out: poll() must still be
    // called to deliver it.
    shared_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [&] { return !shared_->finished.empty(); });
}

// Each return below goes through finish() exactly once, directly or by way of fail(). A new way
// out must do the same, or the request would stay pending and waitForFinished would not be woken
// by it.
void HttpClient::Run(std::shared_ptr<Shared> shared, uint64_t id, std::string url, HttpOptions options) {
    Finished f{id, false, {}, {}};
    // Messages name the address without its query, which may carry data.
    const std::string where = url.substr(0, url.find('?'));
    auto finish = [&] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        // Moves f away, so nothing may use it afterwards.
        shared->finished.push_back(std::move(f));
        shared->cv.notify_all();
    };
    auto fail = [&](const std::string& message, const std::string& reason) {
        f.ok = false;
        f.error.message = where + ": " + message;
        f.error.reason = reason;
        finish();
    };
    auto cancelled = [&] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        return shared->cancelled;
    };

    Easy e;
    if (!e.h || !e.m) return fail("cannot start the request", "cannot start the request");
    Body body;
    body.maxBytes = options.maxBytes;
    char detail[CURL_ERROR_SIZE] = {0};
    CURL* h = e.h;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for time-outs, which is not safe with several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutMs));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.timeoutMs));
    curl_easy_setopt(h, CURLOPT_USERAGENT, "thimbral");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Refuses a response by its declared length before the body is read; OnData catches those that
    // declare none.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, options.caFile.c_str());
    if (curl_multi_add_handle(e.m, h) != CURLM_OK)
        return fail("cannot start the request", "cannot start the request");
    e.added = true;

    // Driven in short waits so that a cancel is noticed at once.
    int running = 1;
    while (running) {
        if (curl_multi_perform(e.m, &running) != CURLM_OK) return fail("transfer failed", "transfer failed");
        // Looked at before the cancel flag, so a transfer that has just ended is still reported as
        // it went.
        if (!running) break;
        if (cancelled()) return fail("cancelled", "cancelled");
        // Waits at most 50 ms, so the flag is read about twenty times a second even when no data
        // comes in.
        curl_multi_poll(e.m, nullptr, 0, 50, nullptr);
    }
    CURLcode code = CURLE_OK;
    int left = 0;
    // running at 0 says only that the transfer ended; whether it succeeded is told by its final
    // message.
    while (CURLMsg* msg = curl_multi_info_read(e.m, &left))
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
    // curl's own detail names the host: the reason leaves it out.
    if (code != CURLE_OK)
        return fail(Reason(code, body, options.maxBytes, detail),
                    Reason(code, body, options.maxBytes, nullptr));

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // A redirect ends here as well, since it is not followed: a 302 gives the error "the server
    // answered 302". The body of such an answer is dropped. Failures before this point leave
    // error.status at 0.
    if (status < 200 || status > 299) {
        f.error.status = static_cast<int>(status);
        const std::string answered = "the server answered " + std::to_string(status);
        return fail(answered, answered);
    }
    f.ok = true;
    f.response.status = static_cast<int>(status);
    f.response.body = std::move(body.data);
    finish();
}

}  // namespace rt
