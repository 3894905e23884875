/*
 * Writes one JSON object per line for each log record. Every line starts from head, which holds
 * the time and the direction, and the field values are added through appendJsonString and
 * appendJsonNumber. The static *Line functions only build the text, so they can be called without
 * a file; the received, sent and event members pass that text to write, which puts it in the file
 * that open created.
 */
#include "sim/sim_log.h"

#include <cerrno>
#include <cstring>

#include "common/json_text.h"
#include "link/frames/downlink_frames.h"
#include "sim/simulated_ap.h"

namespace tarsel::sim {
namespace {

std::string head(double t, std::string_view dir) {
  char text[48];
  // The time is printed with three decimals, so 1.2 s becomes "t":1.200; the direction is then
  // escaped as a JSON string.
  std::snprintf(text, sizeof text, "{\"t\":%.3f,\"dir\":", t);
  std::string out = text;
  appendJsonString(out, dir);
  return out;
}

}  // namespace

std::unique_ptr<SimLog> SimLog::open(const std::string& path, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    // fopen sets errno on failure, and strerror turns it into the reason the caller prints.
    error = std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<SimLog>(new SimLog(f));
}

SimLog::~SimLog() {
  // The constructor is private and is called only by open, and only with a file that opened, so
  // file_ here is never null.
  std::fclose(file_);
}

std::string SimLog::receivedLine(double t, const HandledCommand& h) {
  const DecodedCommand& c = h.command;
  std::string out = head(t, "rx");
  out += ",\"header\":";
  appendJsonString(out, c.header);
  out += ",\"family\":";
  appendJsonString(out, familyName(c.family));
  out += ",\"code\":" + std::to_string(c.code) + ",\"args\":[";
  for (size_t i = 0; i < c.arguments.size(); ++i) {
    if (i) out += ',';
    appendJsonNumber(out, c.arguments[i]);
  }
  out += "],\"intact\":";
  out += c.intact() ? "true" : "false";
  // "problem" appears only for a frame that did not decode intact, so an intact frame's line has
  // no such field.
  if (!c.intact()) {
    out += ",\"problem\":";
    appendJsonString(out, c.problem);
  }
  out += ",\"effect\":";
  appendJsonString(out, h.effect);
  return out + "}\n";
}

std::string SimLog::sentLine(double t, const OutgoingFrame& f) {
  std::string out = head(t, "tx");
  out += ",\"tag\":";
  appendJsonString(out, tagText(f.tag));
  out += ",\"length\":" + std::to_string(f.bytes.size());
  // The point, wrong, corrupted and lost fields are written only when they are set or non-zero, so
  // an untouched frame logs only its tag and length.
  if (f.point) out += ",\"point\":" + std::to_string(f.point);
  if (f.wrong) out += ",\"wrong\":true";
  if (f.corruptedBytes) out += ",\"corrupted\":" + std::to_string(f.corruptedBytes);
  if (f.lost) out += ",\"lost\":true";
  return out + "}\n";
}

std::string SimLog::eventLine(double t, std::string_view name, std::string_view detail) {
  std::string out = head(t, "sim");
  out += ",\"event\":";
  appendJsonString(out, name);
  out += ",\"detail\":";
  appendJsonString(out, detail);
  return out + "}\n";
}

void SimLog::received(double t, const HandledCommand& command) {
  write(receivedLine(t, command));
}
void SimLog::sent(double t, const OutgoingFrame& frame) {
  write(sentLine(t, frame));
}
void SimLog::event(double t, std::string_view name, std::string_view detail) {
  write(eventLine(t, name, detail));
}

void SimLog::write(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), file_);
  // Flushed line by line: a test reads the log while the simulator runs.
  std::fflush(file_);
}

}  // namespace tarsel::sim
