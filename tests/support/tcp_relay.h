#pragma once
// The network between a station and its database server, on loopback, in
// the test's hands: a relay that passes every connection made to its port on
// to the server's port, until the test cuts it or silences it.
//
//   TcpRelay relay(5432);   // connect to relay.Port() instead
//   relay.Cut();            // the server restarts: connections end, new ones are refused
//   relay.Restore();        // the server is back
//   relay.Silence();        // the link hangs: nothing passes, nobody answers

#include <memory>

namespace testsupport {

class TcpRelay {
 public:
  explicit TcpRelay(int serverPort);
  ~TcpRelay();
  TcpRelay(const TcpRelay&) = delete;
  TcpRelay& operator=(const TcpRelay&) = delete;

  int Port() const;
  // Ends every relayed connection; new ones are closed as soon as they come.
  void Cut();
  // Passes nothing any more either way, and takes new connections without a
  // word, as a server that stopped answering or a network that went dark.
  void Silence();
  // Relays again, new connections.
  void Restore();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace testsupport
