/*
 * Answers HTTP requests on a loopback socket from one background thread. The constructor opens the
 * socket and starts Serve, which accepts connections one at a time and hands each to Handle, so a
 * delayed answer also holds up the connections behind it. The mutex guards the answers and the hit
 * counts, which the test's thread and the server thread share; the atomic stop flag ends both the
 * accept loop and a running delay.
 */
#include "tests/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

TestHttpServer::TestHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("test server cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because Serve uses the listening socket at once.
    thread_ = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer() { Stop(); }

void TestHttpServer::Stop() {
    // The thread is joined before the socket is closed, so Serve never polls a closed descriptor.
    // The joinable check and the -1 make a second call do nothing, as when the destructor follows
    // an explicit Stop.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

void TestHttpServer::Set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int TestHttpServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

void TestHttpServer::Serve() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms timeout lets the loop notice the stop flag when no client connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        Handle(fd);
        ::close(fd);
    }
}

void TestHttpServer::Handle(int fd) {
    std::string request;
    char buf[1024];
    // Reads up to the blank line that ends the headers, or to 64 KiB; a body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0) return;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    auto sp1 = request.find(' ');
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4.
    auto sp2 = request.find(' ', sp1 + 1);
    std::string path = sp1 == std::string::npos ? "/" : request.substr(sp1 + 1, sp2 - sp1 - 1);
    Answer answer{404, "not found", "", {}};
    {
        std::lock_guard lock(mutex_);
        ++hits_[path];
        // Copied out, so the lock is not held during the delay and the sending.
        if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
    }
    auto until = std::chrono::steady_clock::now() + answer.delay;
    while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::string head = "HTTP/1.0 " + std::to_string(answer.status) + " X\r\nContent-Length: " +
                       std::to_string(answer.body.size()) + "\r\n" + answer.extraHeaders + "\r\n";
    std::string out = head + answer.body;
    size_t sent = 0;
    while (sent < out.size()) {
        // MSG_NOSIGNAL turns a client that has hung up into an error return instead of a SIGPIPE
        // that would end the test program.
        ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}
