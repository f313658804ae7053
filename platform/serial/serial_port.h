#pragma once
// A serial port opened for writing, such as the one a cash drawer hangs on.
//
// The line is set up raw (no echo, no line editing, no output processing) and
// takes no part in terminal control. Write returns once its bytes have left
// the driver's queue, and raises when that takes longer than the write
// time-out: a peer that holds the line with XOFF, or a device that never drains,
// cannot stall the caller, and Close never waits for output. The kernel's own
// tty queues stand in for the 4096-byte input and output buffers a port of the
// desktop platform is given; Linux offers nothing to size them with.

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

namespace serial {

enum class Parity { None, Odd, Even };
enum class StopBits { One, Two };
enum class FlowControl { None, XonXoff, RtsCts };

struct PortSettings {
  std::string port = "COM1";  // a name of port_names.h
  int baudRate = 9600;
  int dataBits = 8;  // 5 to 8
  Parity parity = Parity::None;
  StopBits stopBits = StopBits::One;
  FlowControl flowControl = FlowControl::XonXoff;
  std::chrono::milliseconds writeTimeout{100};
};

class SerialPort {
 public:
  explicit SerialPort(PortSettings settings = {}) : settings_(std::move(settings)) {}
  ~SerialPort() { Close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  const PortSettings& Settings() const { return settings_; }
  bool IsOpen() const { return fd_ >= 0; }

  // Opens the port's device and applies the settings. Raises ESerialError when
  // the port is already open, the device cannot be opened, is not a serial
  // line, or does not take every setting.
  void Open();
  // Sends `bytes`; raises ESerialError when the port is closed, on a device
  // error, or when the bytes have not left within the write time-out (what is
  // still queued is then discarded).
  void Write(std::string_view bytes);
  // Closes the port; nothing happens when it is closed already.
  void Close();

 private:
  std::string Describe() const;
  void ApplySettings();
  void WaitUntilSent(std::chrono::steady_clock::time_point deadline);

  PortSettings settings_;
  std::string devicePath_;
  int fd_ = -1;
};

}  // namespace serial
