#pragma once
// A small GET client over libcurl, for http and https addresses. Each request
// runs on a background thread; its completion or error is handed to the main
// thread by poll(), which posts it into the EventQueue, so handlers run
// between frames like every other outside event. Redirects are not followed
// and https certificates are always verified.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "runtime/EventQueue.h"

namespace rt {

struct HttpResponse {
    int status = 0;
    std::string body;
};

struct HttpError {
    std::string message;  // the address without its query, then why
    std::string reason;   // why alone, naming no host: fit for a log the player keeps
    int status = 0;       // the server's status when it answered with something other than 2xx
};

struct HttpOptions {
    int timeoutMs = 15000;       // for the whole request
    size_t maxBytes = 4u << 20;  // largest response body accepted
    std::string caFile;          // certificates trusted for https; "" for the system's
};

struct HttpUrl {
    bool https = false;
    std::string host;
    int port = 80;
    std::string target = "/";  // path and query
};
// "" when the address can be fetched; otherwise why not.
std::string ParseHttpUrl(const std::string& url, HttpUrl* out);

class HttpClient {
  public:
    explicit HttpClient(EventQueue& queue, HttpOptions options = {});
    // Cancels what is still running and waits for its threads.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    using CompleteHandler = std::function<void(const HttpResponse&)>;
    using ErrorHandler = std::function<void(const HttpError&)>;
    // Starts a GET. Returns false, with the reason in *error, when the request
    // cannot be sent at all; then neither handler runs. A timeoutMs above 0
    // bounds this request in place of the client's own time-out.
    bool get(const std::string& url, CompleteHandler onComplete, ErrorHandler onError,
             std::string* error = nullptr, int timeoutMs = 0);

    // Posts the events of the requests that have finished.
    void poll();
    // Requests started and not yet handed to the queue.
    size_t pending() const { return handlers_.size(); }
    // Blocks until a request finishes or timeoutMs passes (for headless runs
    // and tests that must wait for the network).
    void waitForFinished(int timeoutMs);

  private:
    struct Finished {
        uint64_t id;
        bool ok;
        HttpResponse response;
        HttpError error;
    };
    struct Shared {
        std::mutex mutex;
        std::condition_variable cv;
        std::vector<Finished> finished;
        bool cancelled = false;
    };
    struct Handlers {
        CompleteHandler onComplete;
        ErrorHandler onError;
    };
    static void Run(std::shared_ptr<Shared> shared, uint64_t id, std::string url, HttpOptions options);

    EventQueue& queue_;
    HttpOptions options_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::unordered_map<uint64_t, Handlers> handlers_;
    std::unordered_map<uint64_t, std::thread> threads_;
    uint64_t nextId_ = 0;
};

}  // namespace rt
