/*
 * Relays TCP connections between a loopback port and a server port on one worker thread, which
 * polls the sockets and copies bytes both ways. The test's calls do not touch the relayed sockets:
 * they set a mode or a request under a mutex and wake the worker through a pipe. Calls that end
 * connections also wait until the worker has closed them. The destructor stops and joins the
 * worker before it closes what is left.
 */
#include "tests/support/tcp_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

enum class Mode { Relaying, Cut, Silent };

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

// The mutex covers mode and the two pending flags. The worker alone uses pairs and held while it
// runs, so they need no lock; the destructor touches them only after the join.
struct TcpRelay::State {
  struct Pair {
    int client;
    int server;
  };

  int serverPort = 0;
  int listener = -1;
  int port = 0;
  // A byte written to wake[1] makes wake[0] readable, which ends the worker's poll at once.
  int wake[2] = {-1, -1};
  std::mutex guard;
  Mode mode = Mode::Relaying;
  // Requests carried out once and then cleared, unlike mode, which stays until changed.
  bool cutPending = false;
  bool endRelayedPending = false;
  std::atomic<bool> stopping{false};
  std::vector<Pair> pairs;
  std::vector<int> held;  // taken in silence, never answered
  std::thread worker;

  void Wake() {
    const char byte = 0;
    (void)!write(wake[1], &byte, 1);
  }

  void CloseRelayed() {
    for (const Pair& pair : pairs) {
      close(pair.client);
      close(pair.server);
    }
    pairs.clear();
  }

  void CloseAll() {
    CloseRelayed();
    for (int socket : held) close(socket);
    held.clear();
  }

  void Accept(Mode now) {
    const int client = accept(listener, nullptr, nullptr);
    if (client < 0) return;
    if (now == Mode::Cut) {
      close(client);
      return;
    }
    // Kept open without a server side, so the client sees a connection that never answers.
    if (now == Mode::Silent) {
      held.push_back(client);
      return;
    }
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(serverPort);
    if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      close(server);
      close(client);
      return;
    }
    pairs.push_back({client, server});
  }

  // Passes what one side sent to the other; false when either side ended.
  static bool Pass(int from, int to) {
    char buffer[16384];
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got <= 0) return false;
    // A write may take only part: of 16384 bytes, 10000 may go first and 6384 in the next round.
    for (ssize_t sent = 0; sent < got;) {
      const ssize_t n = write(to, buffer + sent, static_cast<size_t>(got - sent));
      if (n <= 0) return false;
      sent += n;
    }
    return true;
  }

  void Run() {
    while (!stopping) {
      Mode now;
      {
        // The mode is copied so that the lock is not held during poll. Each flag is cleared only
        // after the closing, under the same lock, so a waiter that sees it cleared knows the
        // sockets are closed.
        std::lock_guard lock(guard);
        now = mode;
        if (cutPending) {
          CloseAll();
          cutPending = false;
        }
        if (endRelayedPending) {
          CloseRelayed();
          endRelayedPending = false;
        }
      }
      std::vector<pollfd> watched{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
      // In silence the pairs stay open but unwatched, so what their ends send waits unread in the
      // socket buffers.
      if (now == Mode::Relaying) {
        for (const Pair& pair : pairs) {
          watched.push_back({pair.client, POLLIN, 0});
          watched.push_back({pair.server, POLLIN, 0});
        }
      }
      if (poll(watched.data(), watched.size(), 1000) <= 0) continue;
      if (watched[0].revents != 0) {
        char drain[64];
        (void)!read(wake[0], drain, sizeof drain);
        // Starts over so that a changed mode or a request is taken up before any more traffic is
        // handled.
        continue;
      }
      if (watched[1].revents != 0) Accept(now);
      if (now != Mode::Relaying) continue;
      std::vector<Pair> alive;
      for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair pair = pairs[i];
        const short fromClient = watched[2 + 2 * i].revents;
        const short fromServer = watched[3 + 2 * i].revents;
        const bool ok = (fromClient == 0 || Pass(pair.client, pair.server)) &&
                        (fromServer == 0 || Pass(pair.server, pair.client));
        if (ok) {
          alive.push_back(pair);
        } else {
          // Closing both sockets passes the end of one side on to the other.
          close(pair.client);
          close(pair.server);
        }
      }
      pairs = std::move(alive);
    }
  }
};

TcpRelay::TcpRelay(int serverPort) : state_(std::make_unique<State>()) {
  state_->serverPort = serverPort;
  if (pipe(state_->wake) != 0) throw std::runtime_error("relay: no pipe");
  state_->listener = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system choose a free port, which getsockname then reports.
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (bind(state_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(state_->listener, 16) != 0 ||
      getsockname(state_->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("relay: cannot listen on loopback");
  state_->port = ntohs(address.sin_port);
  // Started last, since the worker uses the pipe and the listener from its first round. The raw
  // pointer stays valid because the destructor joins before state_ goes.
  state_->worker = std::thread([state = state_.get()] { state->Run(); });
}

// The flag is set before the wake, so the worker sees it as soon as poll returns instead of after
// the one-second timeout. The descriptors are closed only after the join, when nothing polls them.
TcpRelay::~TcpRelay() {
  state_->stopping = true;
  state_->Wake();
  state_->worker.join();
  state_->CloseAll();
  close(state_->listener);
  close(state_->wake[0]);
  close(state_->wake[1]);
}

int TcpRelay::Port() const { return state_->port; }

// Mode and request change under one lock; otherwise the worker could close the old connections and
// still relay a new one.
void TcpRelay::Cut() {
  {
    std::lock_guard lock(state_->guard);
    state_->mode = Mode::Cut;
    state_->cutPending = true;
  }
  AwaitClosing(state_->cutPending);
}

// Leaves the mode and the held connections alone: after Silence, new clients still get no answer.
void TcpRelay::EndRelayed() {
  {
    std::lock_guard lock(state_->guard);
    state_->endRelayedPending = true;
  }
  AwaitClosing(state_->endRelayedPending);
}

// `pending` refers to a flag inside State, so each look at it takes the lock. Callers must have
// released the lock, as the mutex is not recursive and the worker needs it too.
void TcpRelay::AwaitClosing(const bool& pending) {
  state_->Wake();
  // The connections are closed before the test goes on.
  for (;;) {
    {
      std::lock_guard lock(state_->guard);
      if (!pending) return;
    }
    std::this_thread::yield();
  }
}

void TcpRelay::Silence() {
  {
    std::lock_guard lock(state_->guard);
    state_->mode = Mode::Silent;
  }
  state_->Wake();
}

// Pairs left open by Silence pass data again, beginning with what waited in their buffers.
// Connections taken during the silence stay unanswered until Cut or the destructor closes them.
void TcpRelay::Restore() {
  {
    std::lock_guard lock(state_->guard);
    state_->mode = Mode::Relaying;
  }
  state_->Wake();
}

}  // namespace testsupport
