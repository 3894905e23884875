#pragma once

#include <QObject>
#include <QSerialPort>

#include "link/serial/serial_port.h"

namespace tarsel {

// The main link's serial port on this platform: a QSerialPort driven on the
// user-interface thread. It hands every received byte to the link (which runs
// one parse pass per byte), reports a write once all its bytes have gone to
// the device, and turns device failures into the link's read and write
// failures. Failures while the link itself closes the port are aborts.
class QtSerialPort : public QObject, public SerialPort {
  Q_OBJECT
 public:
  explicit QtSerialPort(SerialPortEvents& events, QObject* parent = nullptr);
  ~QtSerialPort() override;

  // For Station: makes the station's serial ports.
  static SerialPortFactory factory();
  // What this adapter can apply here: the serial library refuses 1.5 stop
  // bits on every system but Windows.
  static SerialLineCapabilities capabilities();

  bool open(const std::string& devicePath, const SerialLineSettings& settings) override;
  void close() override;
  bool isOpen() const override { return port_.isOpen(); }
  bool startWrite(std::span<const uint8_t> bytes) override;

  // The line settings as the device took them, for diagnostics.
  const QSerialPort& device() const { return port_; }

 private:
  void onReadyRead();
  void onBytesWritten(qint64 count);
  void onError(QSerialPort::SerialPortError error);
  void applySettings(const SerialLineSettings& settings);

  SerialPortEvents& events_;
  QSerialPort port_;
  qint64 writeSize_ = 0;     // bytes of the outstanding write
  qint64 writeWritten_ = 0;  // of them, already on the device
  bool closing_ = false;
  uint64_t openings_ = 0;  // tells a failure reported late from the port it was about
};

}  // namespace tarsel
