#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace tarsel::sim {

struct HandledCommand;
struct OutgoingFrame;

// The simulator's record of the link: one JSON object per line for every frame
// received (decoded: header, family, code, arguments, and what the AP did) and
// every frame sent (its tag), each with the simulation time in seconds, so that
// a test can see what the station sent and what it got back.
//   {"t":1.200,"dir":"rx","header":"$WIFI","family":"plain","code":88,"args":[],"intact":true,"effect":"taking off"}
//   {"t":1.300,"dir":"tx","tag":"$STP","length":99}
class SimLog {
 public:
  // Starts the file afresh; null with the reason when it cannot be opened.
  static std::unique_ptr<SimLog> open(const std::string& path, std::string& error);
  ~SimLog();
  SimLog(const SimLog&) = delete;
  SimLog& operator=(const SimLog&) = delete;

  void received(double t, const HandledCommand& command);
  void sent(double t, const OutgoingFrame& frame);
  // A line of the simulator's own ("ready", "stopped"), with one text detail.
  void event(double t, std::string_view name, std::string_view detail);

  static std::string receivedLine(double t, const HandledCommand& command);
  static std::string sentLine(double t, const OutgoingFrame& frame);
  static std::string eventLine(double t, std::string_view name, std::string_view detail);

 private:
  explicit SimLog(std::FILE* file) : file_(file) {}
  void write(const std::string& line);

  std::FILE* file_;
};

}  // namespace tarsel::sim
