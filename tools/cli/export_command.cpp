// tarsel-tool export FILE.hj --format csv|kml|gpx [-o OUT]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "record/export_csv.h"
#include "record/export_gpx.h"
#include "record/export_kml.h"
#include "record/recording_file.h"

namespace tarsel::cli {
namespace {

constexpr const char* kUsage = "Usage: tarsel-tool export FILE.hj --format csv|kml|gpx [-o OUT]\n";

int usageError(const std::string& why) {
  std::fprintf(stderr, "tarsel-tool export: %s\n%s", why.c_str(), kUsage);
  return 2;
}

void write(std::ostream& out, const std::string& format, const RecordingContents& contents, const std::string& name) {
  if (format == "csv")
    writeCsv(out, contents.valid);
  else if (format == "kml")
    writeKml(out, contents.valid, name);
  else
    writeGpx(out, contents.valid, name);
}

}  // namespace

int runExport(const std::vector<std::string>& args) {
  std::string input, format, output;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--format" || a == "-o" || a == "--output") {
      if (i + 1 >= args.size()) return usageError(a + " needs a value");
      (a == "--format" ? format : output) = args[++i];
    } else if (a.rfind("--format=", 0) == 0) {
      format = a.substr(9);
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return usageError("unknown option '" + a + "'");
    } else if (input.empty()) {
      input = a;
    } else {
      return usageError("more than one input file");
    }
  }
  if (input.empty()) return usageError("no recording given");
  if (format != "csv" && format != "kml" && format != "gpx") return usageError("--format must be csv, kml or gpx");

  RecordingContents contents;
  std::string error;
  if (!readRecording(input, contents, error)) {
    std::fprintf(stderr, "tarsel-tool export: %s\n", error.c_str());
    return 1;
  }
  if (contents.skipped())
    std::fprintf(stderr,
                 "tarsel-tool export: skipped %zu of %zu records (%zu not status frames, %zu without position)\n",
                 contents.skipped(), contents.records, contents.notStatusFrame, contents.noPosition);
  if (contents.tailBytes)
    std::fprintf(stderr, "tarsel-tool export: ignored an incomplete record of %zu bytes at the end\n",
                 contents.tailBytes);

  const std::string name = std::filesystem::path(input).stem().string();
  if (output.empty() || output == "-") {
    write(std::cout, format, contents, name);
    std::cout.flush();
    return std::cout ? 0 : 1;
  }
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  if (out) write(out, format, contents, name);
  out.close();
  if (!out) {
    std::fprintf(stderr, "tarsel-tool export: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}

}  // namespace tarsel::cli
