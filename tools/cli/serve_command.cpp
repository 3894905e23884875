// tarsel-tool serve [--root DIR] [--listen ADDR:PORT]
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "map/http_listen_address.h"
#include "map/http_server.h"

namespace tarsel::cli {
namespace {

constexpr const char* kServeUsage = "Usage: tarsel-tool serve [--root DIR] [--listen ADDR:PORT]\n";

}  // namespace

// Parses --root and --listen, blocks the ending signals, and starts the server. It then waits on
// this thread until a signal arrives and stops the server. Without options it serves "html" on a
// default-constructed listen address.
int runServe(const std::vector<std::string>& args) {
  HttpServerConfig config;
  config.root = "html";
  HttpListenAddress listen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kServeUsage, stdout);
      return 0;
    }
    // An option given last, with no value, is reported below as an unexpected argument.
    if ((a == "--root" || a == "--listen") && i + 1 < args.size()) {
      const std::string& value = args[++i];
      if (a == "--root") {
        config.root = value;
      } else if (auto parsed = parseHttpListenAddress(value)) {
        listen = *parsed;
      } else {
        std::fprintf(stderr, "tarsel-tool serve: not an ADDR:PORT: %s\n", value.c_str());
        return 2;
      }
      continue;
    }
    std::fprintf(stderr, "tarsel-tool serve: unexpected argument '%s'\n%s", a.c_str(), kServeUsage);
    return 2;
  }
  config.address = listen.address;
  config.port = listen.port;

  // The signals that end the tool are taken by sigwait below, on this thread;
  // the server's threads inherit the mask and never see them.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  HttpServer server(config);
  if (!server.start()) {
    std::fprintf(stderr, "tarsel-tool serve: %s\n", server.error().c_str());
    return 1;
  }
  // The address is printed with the port the server reports, not necessarily the one given.
  listen.port = server.port();
  std::printf("Serving %s on %s\n", config.root.c_str(), formatHttpListenAddress(listen).c_str());
  std::fflush(stdout);
  int signal = 0;
  // Blocks until SIGINT, SIGTERM or SIGHUP. Any of them stops the server and gives status 0.
  sigwait(&ending, &signal);
  server.stop();
  return 0;
}

}  // namespace tarsel::cli
