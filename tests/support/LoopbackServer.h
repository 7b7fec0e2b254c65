#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/network/CurlTransfer.h"

namespace testing_support {

// A real HTTP server on 127.0.0.1 and an ephemeral port, with the routes the network tests use:
//   /ok            200 "hello"          /missing   404 "nope"       /error  500 "boom"
//   /redirect      302 to /ok       POST /echo   200 "<body>|<X-Test header>"
//   /big           200, 5000 bytes with a length   /big-chunked     200, 5000 bytes chunked
//   /trickle       200, one byte every 200 ms for a minute (stops when the server stops)
//   /file/<name>   200 "content of <name>"
class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  std::string url(const std::string& path) const;
  int port() const { return _port; }

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  int _port = 0;
};

// A bare TCP listener that answers every connection with fixed bytes (or nothing at all) and
// then closes it, or holds it open until the server goes away.
class RawTcpServer {
 public:
  // `reply` is sent after the request has been read; with `holdOpen` the connection is kept
  // open afterwards (a server that never finishes answering).
  RawTcpServer(std::string reply, bool holdOpen);
  ~RawTcpServer();
  std::string url(const std::string& path) const;

 private:
  void serve();

  std::string _reply;
  bool _holdOpen;
  int _listenFd = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

// Limits that keep network tests fast: 1 s to connect, 1.5 s in total, a stall after 1 s below
// 100 bytes/s, bodies up to 1000 bytes.
engine::TransferLimits shortTransferLimits();

// A port on 127.0.0.1 where nothing listens (connection refused).
int closedLoopbackPort();

}  // namespace testing_support
