/*
 * Runs a blocking GET through libcurl, whose callbacks collect the body and the retry delay in a
 * Transfer on the caller's stack, then sorts the outcome into a Result. SendAsync runs the same
 * Get on a new thread and posts the callback to the main thread's queue. Its threads stay in a
 * list guarded by a mutex until WaitForPending joins them.
 */
#include "engine/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/MainThread.h"

namespace engine {

namespace {

struct Transfer {
    std::string body;
    long maxBytes = 0;
    bool tooBig = false;
    long retryAfter = -1;
};

// Returning less than n makes libcurl abort with a write error, so tooBig records that the limit
// was the cause. With a limit of 1000 and 900 bytes held, a chunk of 100 still fits and one of 101
// stops the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (static_cast<long>(t->body.size() + n) > t->maxBytes) {
        t->tooBig = true;
        return 0;  // stops the transfer
    }
    t->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // A new response (after a redirect) starts with its status line.
    if (lower.rfind("http/", 0) == 0) t->retryAfter = -1;
    if (lower.rfind("retry-after:", 0) == 0) {
        // The number parser throws on text it cannot read, and an exception must not travel
        // through libcurl's C code. It skips the leading space and stops at the line end, so "
        // 120" gives 120.
        try {
            t->retryAfter = std::stol(line.substr(12));
        } catch (...) {
            t->retryAfter = -1;  // a date form; the caller picks its own wait
        }
    }
    return n;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Kept on the heap and never freed, like the list below: destroying a thread that is still
// joinable during exit would end the process with std::terminate.
std::mutex& PendingMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::vector<std::thread>& Pending() {
    static auto* v = new std::vector<std::thread>;
    return *v;
}

}  // namespace

WebRequest::Response WebRequest::Get(const std::string& url, const Options& options) {
    GlobalInit();
    Response r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
        return r;
    }
    Transfer t;
    t.maxBytes = options.maxBytes;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.timeout.count()));
    // Refuses a size announced up front; OnBody catches answers that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);

    r.retryAfterSeconds = t.retryAfter;
    // Tested before the other codes, because a stop by OnBody also leaves an error code and would
    // pass for a connection failure.
    if (t.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        r.result = Result::DataError;
        r.error = fmt::format("the answer is larger than {} bytes", options.maxBytes);
        return r;
    }
    if (code == CURLE_TOO_MANY_REDIRECTS || code == CURLE_UNSUPPORTED_PROTOCOL) {
        r.result = Result::ProtocolError;
        r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
        return r;
    }
    if (code != CURLE_OK) {
        r.result = Result::ConnectionError;
        r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
        return r;
    }
    // The body is kept here, so the caller can read the server's explanation. A file has status 0
    // and passes both status tests.
    if (r.status >= 400) {
        r.result = Result::ProtocolError;
        r.error = fmt::format("HTTP status {}", r.status);
        r.body = std::move(t.body);
        return r;
    }
    if (r.status >= 300) {
        r.result = Result::ProtocolError;
        r.error = fmt::format("too many redirects or a redirect without a target (HTTP status {})", r.status);
        return r;
    }
    r.result = Result::Success;
    r.body = std::move(t.body);
    return r;
}

void WebRequest::SendAsync(const std::string& url, const Options& options, std::function<void(Response)> done) {
    std::lock_guard lock(PendingMutex());
    // The address and options are copied, since the caller's may be gone before the thread reads
    // them. World::Shutdown and World::Reset discard the queue, so a result still waiting there
    // never reaches done.
    Pending().emplace_back([url, options, done = std::move(done)]() mutable {
        Response r = Get(url, options);
        PostToMainThread([r = std::move(r), done = std::move(done)]() mutable { done(std::move(r)); });
    });
}

void WebRequest::WaitForPending() {
    std::vector<std::thread> threads;
    {
        // Only the swap is locked, so SendAsync is not held up while the joins wait; requests
        // started after it are left for the next call.
        std::lock_guard lock(PendingMutex());
        threads.swap(Pending());
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
}

}  // namespace engine
