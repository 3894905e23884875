#include "link/serial/ui/qt_serial_port.h"

namespace tarsel {

QtSerialPort::QtSerialPort(SerialPortEvents& events, QObject* parent) : QObject(parent), events_(events) {
  connect(&port_, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
  connect(&port_, &QSerialPort::bytesWritten, this, &QtSerialPort::onBytesWritten);
  connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

QtSerialPort::~QtSerialPort() {
  // The link is going away with this port: it hears nothing more.
  QObject::disconnect(&port_, nullptr, this, nullptr);
  port_.close();
}

SerialPortFactory QtSerialPort::factory() {
  return [](SerialPortEvents& events) -> std::unique_ptr<SerialPort> { return std::make_unique<QtSerialPort>(events); };
}

SerialLineCapabilities QtSerialPort::capabilities() {
  SerialLineCapabilities caps;
#ifdef Q_OS_WIN
  caps.oneAndHalfStopBits = true;
#endif
  return caps;
}

bool QtSerialPort::open(const std::string& devicePath, const SerialLineSettings& settings) {
  if (port_.isOpen()) close();
  // A name with a '/' is taken as the device's full path.
  port_.setPortName(QString::fromStdString(devicePath));
  ++openings_;
  writeSize_ = writeWritten_ = 0;
  if (!port_.open(QIODevice::ReadWrite)) {
    port_.clearError();
    return false;
  }
  applySettings(settings);
  port_.clearError();
  return true;
}

void QtSerialPort::applySettings(const SerialLineSettings& s) {
  // As on the station's first platform, what the device refuses is not
  // reported: the link runs with what it took.
  port_.setBaudRate(qint32(s.baudRate));
  port_.setDataBits(QSerialPort::DataBits(s.dataBits));
  switch (s.parity) {
    case SerialLineSettings::Parity::None:
      port_.setParity(QSerialPort::NoParity);
      break;
    case SerialLineSettings::Parity::Odd:
      port_.setParity(QSerialPort::OddParity);
      break;
    case SerialLineSettings::Parity::Even:
      port_.setParity(QSerialPort::EvenParity);
      break;
    case SerialLineSettings::Parity::Mark:
      port_.setParity(QSerialPort::MarkParity);
      break;
    case SerialLineSettings::Parity::Space:
      port_.setParity(QSerialPort::SpaceParity);
      break;
  }
  switch (s.stopBits) {
    case SerialLineSettings::StopBits::One:
      port_.setStopBits(QSerialPort::OneStop);
      break;
    case SerialLineSettings::StopBits::OneAndHalf:
      port_.setStopBits(QSerialPort::OneAndHalfStop);
      break;
    case SerialLineSettings::StopBits::Two:
      port_.setStopBits(QSerialPort::TwoStop);
      break;
  }
  switch (s.flowControl) {
    case SerialLineSettings::FlowControl::None:
      port_.setFlowControl(QSerialPort::NoFlowControl);
      break;
    case SerialLineSettings::FlowControl::Hardware:
      port_.setFlowControl(QSerialPort::HardwareControl);
      break;
    case SerialLineSettings::FlowControl::Software:
      port_.setFlowControl(QSerialPort::SoftwareControl);
      break;
  }
  // The system raises DTR and RTS when it opens the device; the stored DCB
  // decides (by default DTR on, RTS off). Devices without modem lines refuse.
  port_.setDataTerminalReady(s.dataTerminalReady);
  if (s.flowControl != SerialLineSettings::FlowControl::Hardware) port_.setRequestToSend(s.requestToSend);
}

void QtSerialPort::close() {
  if (!port_.isOpen()) return;
  closing_ = true;
  port_.close();
  closing_ = false;
  writeSize_ = writeWritten_ = 0;
}

bool QtSerialPort::startWrite(std::span<const uint8_t> bytes) {
  if (!port_.isOpen()) return false;
  // Set first: the device may report progress before write() returns.
  writeSize_ = qint64(bytes.size());
  writeWritten_ = 0;
  if (port_.write(reinterpret_cast<const char*>(bytes.data()), writeSize_) != writeSize_) {
    writeSize_ = 0;
    return false;
  }
  return true;
}

void QtSerialPort::onReadyRead() {
  const QByteArray data = port_.readAll();
  if (data.isEmpty()) return;
  events_.onBytesReceived(std::span(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size())));
}

void QtSerialPort::onBytesWritten(qint64 count) {
  // The device takes a write in pieces; the link hears of it once, whole, so it
  // never queues again what the device still holds.
  if (writeSize_ == 0) return;
  writeWritten_ += count;
  if (writeWritten_ < writeSize_) return;
  const qint64 done = writeSize_;
  writeSize_ = writeWritten_ = 0;
  events_.onWriteCompleted(size_t(done));
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
  bool read = false;
  switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:  // the device went away
      read = true;
      break;
    case QSerialPort::WriteError: break;
    default:
      // Open failures are reported by open(); settings the device does not
      // support, time-outs and the rest leave the line working.
      return;
  }
  port_.clearError();
  if (closing_) {
    read ? events_.onReadFailed(IoFailure::Aborted) : events_.onWriteFailed(IoFailure::Aborted);
    return;
  }
  // Told from the event loop, not from inside the port's own notification: the
  // link closes the port on a failure, which must not happen under the port's
  // feet. A failure of a port closed or reopened meanwhile is old news.
  const uint64_t opening = openings_;
  QMetaObject::invokeMethod(
      this,
      [this, read, opening] {
        if (opening != openings_ || !port_.isOpen()) return;
        read ? events_.onReadFailed(IoFailure::Error) : events_.onWriteFailed(IoFailure::Error);
      },
      Qt::QueuedConnection);
}

}  // namespace tarsel
