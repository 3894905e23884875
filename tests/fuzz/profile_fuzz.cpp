// The settings file as an editor, a full disk or an older station may leave it:
// the input is the whole of "Tarsel.ini". Every reader the station runs on it
// goes through (start-up settings and window placement, the serial port and its
// "COMCONF" line settings, the WiFi bridge, the compass count); the binary values
// must decode and encode back to the same text; the line settings must survive
// the options page's round trip; and writing a key must read back and leave
// every other line of the file as it was.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup_settings.h"
#include "base/profile.h"
#include "link/serial/comm_config.h"
#include "link/serial/port_name.h"
#include "link/wifi/wifi_settings.h"

namespace {

using namespace tarsel;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "settings file: %s\n", what);
  std::abort();
}

// A folder of the process's own, removed when it ends. Every write of the
// settings file is synced to disk: the folder is in memory where the system has
// a memory file system, or the fuzzer would wait on the disk.
struct ScratchFolder {
  ScratchFolder() {
    path = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    path += "/tarsel-profile-fuzz-XXXXXX";
    check(mkdtemp(path.data()) != nullptr, "cannot make a temporary folder");
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

const std::string& iniPath() {
  static const ScratchFolder folder;
  static const std::string path = folder.path + "/Tarsel.ini";
  return path;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file's lines as the profile reads them: a byte-order mark dropped, lines
// split at line feeds, carriage returns taken off the end of each. (A file
// written with bare line feeds keeps them, so a line that ended in a stray
// carriage return comes back without it; every reader trims it anyway.)
std::vector<std::string> linesOf(std::string content) {
  if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < content.size()) {
    size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(pos, end - pos);
    while (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    pos = end + 1;
  }
  return lines;
}

// After writing `entry` (the line "key=value") the file is the old one with that
// line in place of the key's old line, inserted into its section, or appended
// under a new section header (after a blank line when the file did not end in one).
bool onlyTheEntryChanged(const std::vector<std::string>& before, const std::vector<std::string>& after,
                         const std::string& entry, const std::string& header) {
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] != entry) continue;
    std::vector<std::string> rest = after;
    rest.erase(rest.begin() + std::ptrdiff_t(i));
    if (after.size() == before.size()) {
      // Replaced: every other line stands where it stood.
      bool same = true;
      for (size_t k = 0; k < before.size() && same; ++k) same = k == i || before[k] == after[k];
      if (same) return true;
    } else if (after.size() == before.size() + 1) {
      if (rest == before) return true;  // inserted into its section
    } else if (i + 1 == after.size() && i > 0 && after[i - 1] == header) {
      rest.pop_back();
      if (rest.size() == before.size() + 1 && rest.back().empty()) rest.pop_back();
      if (rest == before) return true;  // appended under a new header
    }
  }
  return false;
}

// Every value the station reads at start-up and when it opens a link.
struct Reads {
  StartupSettings startup;
  WifiSettings wifi;
  std::string port;
  std::vector<uint8_t> commConfig;
  int magnetNum = 0;
};

Reads readEverything(const Profile& profile) {
  Reads r;
  r.startup = readStartupSettings(profile);
  // The main window places itself with these.
  const WindowPlacement& p = r.startup.placement;
  auto span = [](int32_t from, int32_t to) { return std::clamp<int64_t>(int64_t(to) - from, INT32_MIN, INT32_MAX); };
  check(p.width() == span(p.left, p.right) && p.height() == span(p.top, p.bottom), "window size");
  r.wifi = readWifiSettings(profile);
  check(r.wifi.localPort != 0 && r.wifi.peer.port != 0, "a WiFi setting read as port 0");
  check(parseWifiPeer(formatWifiPeer(r.wifi.peer)) == r.wifi.peer, "the WiFi peer does not read back");
  r.port = storedPortName(profile);
  check(!devicePathForPort(r.port).empty(), "no device for the port");
  const CommConfig config = CommConfig::fromProfile(profile);
  r.commConfig.assign(config.bytes().begin(), config.bytes().end());
  r.magnetNum = profile.getInt("MagnetNum", "Num", 0);
  return r;
}

bool sameReads(const Reads& a, const Reads& b) {
  auto sameAddresses = [](const std::vector<AddressEntry>& x, const std::vector<AddressEntry>& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const AddressEntry& p, const AddressEntry& q) {
      return p.name == q.name && p.record == q.record;
    });
  };
  const WindowPlacement& p = a.startup.placement;
  const WindowPlacement& q = b.startup.placement;
  return a.startup.fenPin == b.startup.fenPin && a.startup.altitudeGps == b.startup.altitudeGps &&
         sameAddresses(a.startup.addresses, b.startup.addresses) && p.kind == q.kind && p.left == q.left &&
         p.top == q.top && p.right == q.right && p.bottom == q.bottom && a.wifi.peer == b.wifi.peer &&
         a.wifi.localPort == b.wifi.localPort && a.port == b.port && a.magnetNum == b.magnetNum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);

  // The binary value decoder on the raw text: what decodes encodes back the same.
  if (auto bytes = decodeProfileBinary(content)) check(encodeProfileBinary(*bytes) == content, "binary round trip");

  {
    std::ofstream out(iniPath(), std::ios::binary | std::ios::trunc);
    out.write(content.data(), std::streamsize(content.size()));
  }
  Profile profile(iniPath());
  const Reads before = readEverything(profile);

  // "COMCONF" overlays the defaults: the stored bytes first, the defaults after.
  const auto stored = profile.getBinary("Settings", "COMCONF");
  const CommConfig defaults;
  for (size_t i = 0; i < CommConfig::kSize; ++i) {
    const uint8_t expected = stored && i < stored->size() ? (*stored)[i] : defaults.bytes()[i];
    check(before.commConfig[i] == expected, "COMCONF is not the stored value over the defaults");
  }

  // The options page: the line settings read from the record, written back into
  // it, read the same; any settings it can offer do too.
  CommConfig config = CommConfig::fromProfile(profile);
  const SerialLineSettings line = decodeLineSettings(config);
  encodeLineSettings(line, config);
  check(decodeLineSettings(config) == line, "the line settings do not survive the options page");
  if (size >= 4) {
    SerialLineSettings offered;
    offered.baudRate = uint32_t(data[0]) << 16 | uint32_t(data[1]) << 8 | data[2];
    offered.dataBits = 5 + data[3] % 4;
    offered.parity = SerialLineSettings::Parity(data[3] / 4 % 5);
    offered.stopBits = SerialLineSettings::StopBits(data[3] / 20 % 3);
    offered.flowControl = SerialLineSettings::FlowControl(data[3] / 60 % 3);
    offered.dataTerminalReady = data[0] & 1;
    // With RTS/CTS flow control the driver drives RTS.
    offered.requestToSend = data[1] & 1 && offered.flowControl != SerialLineSettings::FlowControl::Hardware;
    CommConfig edited = config;
    encodeLineSettings(offered, edited);
    check(decodeLineSettings(edited) == offered, "settings from the options page do not read back");
  }

  // The record goes back to the file: it reads back, and nothing else changes.
  const std::vector<std::string> linesBefore = linesOf(content);
  check(config.writeToProfile(profile), "cannot write COMCONF");
  check(onlyTheEntryChanged(linesBefore, linesOf(readAll(iniPath())), "COMCONF=" + encodeProfileBinary(config.bytes()),
                            "[Settings]"),
        "writing COMCONF changed another line");
  const auto back = profile.getBinary("Settings", "COMCONF");
  check(back && std::equal(back->begin(), back->end(), config.bytes().begin(), config.bytes().end()),
        "COMCONF does not read back");
  check(sameReads(before, readEverything(profile)), "writing COMCONF changed another setting");

  // A key in a section the file may not have yet.
  const int num = int(size) - 7;
  const std::vector<std::string> linesBeforeNum = linesOf(readAll(iniPath()));
  check(profile.writeInt("MagnetNum", "Num", num), "cannot write MagnetNum");
  check(onlyTheEntryChanged(linesBeforeNum, linesOf(readAll(iniPath())), "Num=" + std::to_string(num), "[MagnetNum]"),
        "writing Num changed another line");
  check(profile.getInt("MagnetNum", "Num", 0) == num, "Num does not read back");
  Reads expected = before;
  expected.magnetNum = num;
  check(sameReads(expected, readEverything(profile)), "writing Num changed another setting");
  return 0;
}
