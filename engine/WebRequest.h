#pragma once
// A GET of an http(s) or file address with libcurl: bounded in time, in size and in
// redirects (which may lead to http(s) only, never to a file). Get blocks its
// thread; SendAsync runs it on its own thread and delivers the result on the main
// thread at the start of a frame.
#include <chrono>
#include <functional>
#include <string>

namespace engine {

class WebRequest {
public:
    enum class Result { Success, ConnectionError, ProtocolError, DataError };

    struct Options {
        std::chrono::milliseconds timeout{10000};
        long maxBytes = 1 << 20;
        long maxRedirects = 3;
    };

    struct Response {
        Result result = Result::ConnectionError;
        long status = 0;          // the HTTP status; 0 for a file or no answer
        std::string body;
        std::string error;        // why it failed, for the log
        long retryAfterSeconds = -1;  // an answer's Retry-After, when it gave one
        bool ok() const { return result == Result::Success; }
    };

    static Response Get(const std::string& url, const Options& options);
    static void SendAsync(const std::string& url, const Options& options, std::function<void(Response)> done);
    // Waits for the requests SendAsync started (their results still reach the queue).
    static void WaitForPending();
};

}  // namespace engine
