#pragma once
// The network between a station and its database server, on loopback, in
// the test's hands: a relay that passes every connection made to its port on
// to the server's port, until the test cuts it or silences it.
//
//   TcpRelay relay(5432);   // connect to relay.Port() instead
//   relay.Cut();            // the server restarts: connections end, new ones are refused
//   relay.Restore();        // the server is back
//   relay.Silence();        // the link hangs: nothing passes, nobody answers
//   relay.EndRelayed();     // the station gives the hung connections up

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
  // Ends the connections it relayed, as a station's keepalive probes end
  // them on a network that went dark (loopback answers the probes); new
  // connections are treated as before.
  void EndRelayed();
  // Relays again, new connections.
  void Restore();

 private:
  struct State;
  // Wakes the relay and waits until it has closed what `pending` asked.
  void AwaitClosing(const bool& pending);
  std::unique_ptr<State> state_;
};

}  // namespace testsupport
