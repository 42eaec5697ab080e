#include "runtime/Http.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "runtime/TextUtil.h"

namespace rt {

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kMaxHeaderBytes = 64 * 1024;

class Socket {
  public:
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
    int fd = -1;
};

int RemainingMs(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

// Waits for `events` in slices so that a cancel is noticed; false on timeout or cancel.
bool WaitFor(int fd, short events, Clock::time_point deadline, const bool& cancelled, std::mutex& m,
             std::string* error) {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m);
            if (cancelled) {
                *error = "cancelled";
                return false;
            }
        }
        int left = RemainingMs(deadline);
        if (left == 0) {
            *error = "timed out";
            return false;
        }
        pollfd p{fd, events, 0};
        int n = ::poll(&p, 1, std::min(left, 50));
        if (n < 0 && errno != EINTR) {
            *error = std::strerror(errno);
            return false;
        }
        if (n > 0) return true;
    }
}

// Decodes a chunked body; false when it is malformed or incomplete.
bool Dechunk(const std::string& in, std::string* out, size_t maxBytes, std::string* error) {
    size_t pos = 0;
    for (;;) {
        size_t eol = in.find("\r\n", pos);
        if (eol == std::string::npos) {
            *error = "truncated response";
            return false;
        }
        std::string sizeText = in.substr(pos, eol - pos);
        sizeText = sizeText.substr(0, sizeText.find(';'));
        if (sizeText.empty() || sizeText.size() > 8 ||
            !std::all_of(sizeText.begin(), sizeText.end(),
                         [](char c) { return std::isxdigit((unsigned char)c); })) {
            *error = "malformed chunked response";
            return false;
        }
        size_t size = std::stoul(sizeText, nullptr, 16);
        pos = eol + 2;
        if (size == 0) return true;
        if (out->size() + size > maxBytes) {
            *error = "response larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        if (in.size() < pos + size + 2) {
            *error = "truncated response";
            return false;
        }
        out->append(in, pos, size);
        pos += size + 2;
    }
}

}  // namespace

std::string ParseHttpUrl(const std::string& url, HttpUrl* out) {
    std::string lower = text::Lower(url.substr(0, 8));
    if (lower.rfind("https://", 0) == 0) return "https is not supported";
    if (lower.rfind("http://", 0) != 0) return "not an http address";
    std::string rest = url.substr(7);
    rest = rest.substr(0, rest.find('#'));
    size_t end = rest.find_first_of("/?");
    std::string authority = rest.substr(0, end);
    HttpUrl u;
    u.target = end == std::string::npos ? "/" : rest.substr(end);
    if (u.target[0] == '?') u.target = "/" + u.target;
    if (authority.find('@') != std::string::npos) return "addresses with user names are not supported";
    size_t colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        std::string port = authority.substr(colon + 1);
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

HttpClient::HttpClient(EventQueue& queue, HttpOptions options) : queue_(queue), options_(options) {}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->cancelled = true;
    }
    for (auto& [id, t] : threads_)
        if (t.joinable()) t.join();
}

bool HttpClient::get(const std::string& url, CompleteHandler onComplete, ErrorHandler onError,
                     std::string* error) {
    HttpUrl u;
    if (std::string why = ParseHttpUrl(url, &u); !why.empty()) {
        if (error) *error = url + ": " + why;
        return false;
    }
    uint64_t id = ++nextId_;
    handlers_[id] = {std::move(onComplete), std::move(onError)};
    threads_[id] = std::thread(&HttpClient::Run, shared_, id, u, options_);
    return true;
}

void HttpClient::poll() {
    std::vector<Finished> done;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        done.swap(shared_->finished);
    }
    for (auto& f : done) {
        auto t = threads_.find(f.id);
        if (t != threads_.end()) {
            t->second.join();
            threads_.erase(t);
        }
        auto h = handlers_.find(f.id);
        if (h == handlers_.end()) continue;
        Handlers handlers = std::move(h->second);
        handlers_.erase(h);
        queue_.post([handlers = std::move(handlers), f = std::move(f)] {
            if (f.ok && handlers.onComplete) handlers.onComplete(f.response);
            if (!f.ok && handlers.onError) handlers.onError(f.error);
        });
    }
}

void HttpClient::waitForFinished(int timeoutMs) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [&] { return !shared_->finished.empty(); });
}

void HttpClient::Run(std::shared_ptr<Shared> shared, uint64_t id, HttpUrl url, HttpOptions options) {
    Finished f{id, false, {}, {}};
    auto finish = [&] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->finished.push_back(std::move(f));
        shared->cv.notify_all();
    };
    auto fail = [&](std::string message) {
        f.ok = false;
        f.error.message = url.host + ":" + std::to_string(url.port) + url.target + ": " + message;
        finish();
    };
    auto deadline = Clock::now() + std::chrono::milliseconds(options.timeoutMs);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addrs = nullptr;
    int gai = getaddrinfo(url.host.c_str(), std::to_string(url.port).c_str(), &hints, &addrs);
    if (gai != 0) return fail(std::string("cannot resolve the host: ") + gai_strerror(gai));
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addrGuard(addrs, &freeaddrinfo);

    Socket sock;
    std::string error = "cannot connect";
    for (addrinfo* a = addrs; a && sock.fd < 0; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
            error = std::string("cannot connect: ") + std::strerror(errno);
            ::close(fd);
            continue;
        }
        std::string waitError;
        if (!WaitFor(fd, POLLOUT, deadline, shared->cancelled, shared->mutex, &waitError)) {
            ::close(fd);
            return fail(waitError);
        }
        int soError = 0;
        socklen_t len = sizeof soError;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
        if (soError != 0) {
            error = std::string("cannot connect: ") + std::strerror(soError);
            ::close(fd);
            continue;
        }
        sock.fd = fd;
    }
    if (sock.fd < 0) return fail(error);

    std::string hostHeader = url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
    if (url.port != 80) hostHeader += ":" + std::to_string(url.port);
    std::string request = "GET " + url.target + " HTTP/1.1\r\nHost: " + hostHeader +
                          "\r\nUser-Agent: thimbral\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        std::string waitError;
        if (!WaitFor(sock.fd, POLLOUT, deadline, shared->cancelled, shared->mutex, &waitError))
            return fail(waitError);
        ssize_t n = ::send(sock.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return fail(std::string("cannot send: ") + std::strerror(errno));
        }
        sent += static_cast<size_t>(n);
    }

    std::string data;
    size_t headerEnd = std::string::npos;
    long long contentLength = -1;
    bool chunked = false;
    int status = 0;
    char buf[16384];
    for (;;) {
        if (headerEnd != std::string::npos && contentLength >= 0 &&
            data.size() - headerEnd >= static_cast<size_t>(contentLength))
            break;
        std::string waitError;
        if (!WaitFor(sock.fd, POLLIN, deadline, shared->cancelled, shared->mutex, &waitError))
            return fail(waitError);
        ssize_t n = ::recv(sock.fd, buf, sizeof buf, 0);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return fail(std::string("cannot read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (headerEnd == std::string::npos) {
            size_t end = data.find("\r\n\r\n");
            if (end == std::string::npos) {
                if (data.size() > kMaxHeaderBytes) return fail("response header too large");
                continue;
            }
            headerEnd = end + 4;
            std::string head = data.substr(0, end);
            size_t eol = head.find("\r\n");
            std::string statusLine = head.substr(0, eol);
            if (statusLine.rfind("HTTP/1.", 0) != 0 || statusLine.size() < 12 || statusLine[8] != ' ' ||
                !std::isdigit((unsigned char)statusLine[9]) || !std::isdigit((unsigned char)statusLine[10]) ||
                !std::isdigit((unsigned char)statusLine[11]))
                return fail("not an HTTP response");
            status = std::stoi(statusLine.substr(9, 3));
            size_t pos = eol == std::string::npos ? head.size() : eol + 2;
            while (pos < head.size()) {
                size_t next = head.find("\r\n", pos);
                if (next == std::string::npos) next = head.size();
                std::string line = head.substr(pos, next - pos);
                pos = next + 2;
                size_t colon = line.find(':');
                if (colon == std::string::npos) continue;
                std::string name = text::Lower(line.substr(0, colon));
                std::string value(text::Trim(std::string_view(line).substr(colon + 1), " \t"));
                if (name == "content-length") {
                    if (value.empty() || value.size() > 18 ||
                        !std::all_of(value.begin(), value.end(),
                                     [](char c) { return std::isdigit((unsigned char)c); }))
                        return fail("bad Content-Length");
                    contentLength = std::stoll(value);
                    if (static_cast<unsigned long long>(contentLength) > options.maxBytes)
                        return fail("response larger than " + std::to_string(options.maxBytes) + " bytes");
                } else if (name == "transfer-encoding" &&
                           text::Lower(value).find("chunked") != std::string::npos) {
                    chunked = true;
                }
            }
            if (chunked) contentLength = -1;
        }
        // Chunk framing adds a little to the body; allow for it.
        size_t limit = options.maxBytes + (chunked ? options.maxBytes / 8 + 1024 : 0);
        if (data.size() - (headerEnd == std::string::npos ? 0 : headerEnd) > limit)
            return fail("response larger than " + std::to_string(options.maxBytes) + " bytes");
    }
    if (headerEnd == std::string::npos) return fail("connection closed before a response");
    std::string body;
    if (chunked) {
        std::string why;
        if (!Dechunk(data.substr(headerEnd), &body, options.maxBytes, &why)) return fail(why);
    } else {
        body = data.substr(headerEnd);
        if (contentLength >= 0) {
            if (body.size() < static_cast<size_t>(contentLength)) return fail("truncated response");
            body.resize(static_cast<size_t>(contentLength));
        }
        if (body.size() > options.maxBytes)
            return fail("response larger than " + std::to_string(options.maxBytes) + " bytes");
    }
    if (status < 200 || status > 299) {
        f.error.status = status;
        return fail("the server answered " + std::to_string(status));
    }
    f.ok = true;
    f.response.status = status;
    f.response.body = std::move(body);
    finish();
}

}  // namespace rt
