#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace tarsel {

struct CgiRun {
  std::string program;        // absolute path of a regular executable file
  std::string workingFolder;  // the program's own folder
  std::string method;         // REQUEST_METHOD
  std::string query;          // QUERY_STRING, as sent
  std::string body;           // its standard input; CONTENT_LENGTH when not empty
};

struct CgiLimits {
  // A program that has not finished by then, or writes more than this, is
  // killed with everything it started: one stuck page must not hold a thread.
  std::chrono::milliseconds timeout{1000};
  size_t maxOutput = 1024 * 1024;
};

struct CgiOutput {
  bool ok = false;          // false: the program could not run or was killed (500)
  std::string contentType;  // from its headers; empty when it gave none
  std::string body;
};

// Runs one CGI program with pipes on its standard input and output (standard
// error joins the output), in its own process group and folder, with the
// station's environment plus the request's variables. The body is fed while the
// output is read, so neither side waits on a full pipe. stopFd, when readable,
// ends the run at once (the server is stopping).
CgiOutput runCgi(const CgiRun& run, const CgiLimits& limits = {}, int stopFd = -1);

// The program's output split at its first empty line: headers before, body
// after. Output without an empty line is all body.
CgiOutput splitCgiOutput(std::string output);

}  // namespace tarsel
