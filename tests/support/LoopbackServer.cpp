/*
 * Provides local servers for network tests: an HTTP server with fixed routes, and a raw TCP server
 * for replies that a proper HTTP server would not give. Each runs on its own thread, is bound
 * before that thread starts so its port is known at once, and is stopped and joined in its
 * destructor. A helper for a refused port and a set of short transfer limits complete the setup.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace testing_support {
namespace {

int boundLoopbackSocket(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("cannot bind a loopback socket");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

std::string loopbackUrl(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace

// Shared by the test thread and the server's threads; the destructor joins the listening thread
// before this is freed.
struct LoopbackServer::Impl {
  httplib::Server server;
  std::thread thread;
  std::atomic<bool> stopping{false};
};

LoopbackServer::LoopbackServer() : _impl(std::make_unique<Impl>()) {
  httplib::Server& s = _impl->server;
  s.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
    r.set_content("hello", "text/plain");
  });
  s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
    r.set_content(q.body + "|" + q.get_header_value("X-Test"), "text/plain");
  });
  s.Get("/redirect", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/ok"); });
  s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
    r.status = 404;
    r.set_content("nope", "text/plain");
  });
  s.Get("/error", [](const httplib::Request&, httplib::Response& r) {
    r.status = 500;
    r.set_content("boom", "text/plain");
  });
  s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
    r.set_content(std::string(5000, 'x'), "application/octet-stream");
  });
  s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
    // Ten pieces of 500 bytes give the same 5000 bytes as /big, but with no Content-Length, so a
    // client learns the size only by counting what arrives.
    r.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
      std::string piece(500, 'x');
      for (int i = 0; i < 10; ++i)
        sink.write(piece.data(), piece.size());
      sink.done();
      return true;
    });
  });
  std::atomic<bool>* stopping = &_impl->stopping;
  s.Get("/trickle", [stopping](const httplib::Request&, httplib::Response& r) {
    r.set_chunked_content_provider("text/plain",
                                   [stopping](size_t offset, httplib::DataSink& sink) {
                                     // Called again for each byte, with offset as the count sent
                                     // so far: offsets 0 to 300 give 301 bytes, about 60 s at 200
                                     // ms each. Checking the flag here ends the reply within about
                                     // one sleep of shutdown.
                                     if (stopping->load() || offset > 300) return false;
                                     std::this_thread::sleep_for(std::chrono::milliseconds(200));
                                     sink.write("x", 1);
                                     return true;
                                   });
  });
  s.Get(R"(/file/([A-Za-z0-9._-]+))", [](const httplib::Request& q, httplib::Response& r) {
    r.set_content("content of " + q.matches[1].str(), "application/octet-stream");
  });
  _port = s.bind_to_any_port("127.0.0.1");
  if (_port <= 0) throw std::runtime_error("cannot bind the test server");
  _impl->thread = std::thread([this] { _impl->server.listen_after_bind(); });
  // Waits until the server is accepting, so a test can connect at once and the destructor never
  // stops a server that has not started.
  while (!s.is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  // Set before stop() so that a running /trickle reply gives up early instead of holding up the
  // join for the rest of its minute.
  _impl->stopping = true;
  _impl->server.stop();
  _impl->thread.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return loopbackUrl(_port, path);
}

RawTcpServer::RawTcpServer(std::string reply, bool holdOpen)
    : _reply(std::move(reply)), _holdOpen(holdOpen) {
  _listenFd = boundLoopbackSocket(_port);
  ::listen(_listenFd, 8);
  // Started last, because serve() uses the listening socket at once.
  _thread = std::thread(&RawTcpServer::serve, this);
}

RawTcpServer::~RawTcpServer() {
  // The thread must be joined before the listening socket is closed, since serve() still polls it
  // until it sees the flag.
  _stop = true;
  _thread.join();
  ::close(_listenFd);
}

std::string RawTcpServer::url(const std::string& path) const {
  return loopbackUrl(_port, path);
}

void RawTcpServer::serve() {
  // Connections kept open with _holdOpen; they are closed only when the loop ends, so the client
  // sees no end of stream before then.
  std::vector<int> held;
  while (!_stop) {
    pollfd listening{_listenFd, POLLIN, 0};
    // The 20 ms timeout bounds how long the loop can go without checking _stop; a blocking accept
    // could keep the destructor waiting forever.
    if (::poll(&listening, 1, 20) <= 0) continue;
    int client = ::accept(_listenFd, nullptr, nullptr);
    if (client < 0) continue;
    // Read the request head (up to the blank line) before answering.
    std::string head;
    char buffer[1024];
    // The head may come in several pieces, so it is gathered until the blank line. Clients are
    // served one at a time, and a silent one holds the loop here until it sends, disconnects or
    // the server stops.
    while (head.find("\r\n\r\n") == std::string::npos && !_stop) {
      pollfd readable{client, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0) continue;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<size_t>(n));
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error return rather than a SIGPIPE
    // that would end the test process.
    if (!_reply.empty()) ::send(client, _reply.data(), _reply.size(), MSG_NOSIGNAL);
    if (_holdOpen) {
      held.push_back(client);
    } else {
      ::close(client);
    }
  }
  for (int fd : held)
    ::close(fd);
}

int closedLoopbackPort() {
  int port = 0;
  // The socket is bound to get a free port number but never listens.
  int fd = boundLoopbackSocket(port);
  ::close(fd);
  return port;
}

}  // namespace testing_support

namespace testing_support {

// The limits fit the routes above: /trickle sends about 5 bytes/s, under the 100 floor, and the
// stall window is shorter than the total time; the 5000-byte bodies exceed the 1000-byte cap.
engine::TransferLimits shortTransferLimits() {
  engine::TransferLimits limits;
  limits.connectTimeoutMs = 1000;
  limits.totalTimeoutMs = 1500;
  limits.lowSpeedBytesPerSecond = 100;
  limits.lowSpeedSeconds = 1;
  limits.maxBodyBytes = 1000;
  return limits;
}

}  // namespace testing_support
