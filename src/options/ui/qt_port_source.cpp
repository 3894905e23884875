/*
 * Lists the serial ports QSerialPortInfo reports, each port name converted to a std::string, in
 * the order reported.
 */
#include "options/ui/qt_port_source.h"

#include <QSerialPortInfo>

namespace tarsel {

std::vector<std::string> QtPortSource::ports() const {
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) names.push_back(info.portName().toStdString());
  return names;
}

}  // namespace tarsel
