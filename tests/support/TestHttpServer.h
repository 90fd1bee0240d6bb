#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for tests: started on a free port, one
// canned answer per path, stopped (and joined) when it goes out of scope.
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class TestHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string extraHeaders;  // whole lines, each ending in "\r\n"
        std::chrono::milliseconds delay{0};
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void Set(const std::string& path, Answer answer);
    std::string Url(const std::string& path) const;
    int hits(const std::string& path) const;
    int port() const { return port_; }
    void Stop();

private:
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
    std::thread thread_;

    void Serve();
    void Handle(int fd);
};
