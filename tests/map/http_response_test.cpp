/*
 * Checks the text-building helpers behind the server's answers: HTTP dates, the fixed order of
 * head lines, the built-in error pages, content types by extension, redirect Location values and
 * the Host check. Almost every expectation is an exact string, so any change to spacing, order or
 * wording fails here.
 */
#include "map/http_response.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tarsel {
namespace {

TEST(HttpResponse, DatesAreGmtWithEnglishNamesWhateverTheLocale) {
  // Some locale other than C when the system has one; the text must not change.
  const char* old = std::setlocale(LC_TIME, nullptr);
  // setlocale's returned string may be overwritten by the next call, so it is copied before
  // switching. If the German locale is missing, the call fails and the current locale stays, which
  // the test still accepts.
  std::string saved = old ? old : "C";
  std::setlocale(LC_TIME, "de_DE.UTF-8");
  // The values cover the epoch itself and a leap day, and check that weekday and month names stay
  // English.
  EXPECT_EQ(httpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
  EXPECT_EQ(httpDate(1797147376), "Sun, 13 Dec 2026 07:36:16 GMT");
  EXPECT_EQ(httpDate(951782400), "Tue, 29 Feb 2000 00:00:00 GMT");
  std::setlocale(LC_TIME, saved.c_str());
}

TEST(HttpResponse, HeadLinesComeInTheirFixedOrder) {
  std::string out;
  // The braces give status, type, length, a last-modified time and the close flag. Time 0 prints
  // as the epoch date, nullopt leaves out Last-Modified, and true adds Connection: close.
  appendResponseHead(out, {200, "text/css", 1234, 0, false}, "DATE");
  EXPECT_EQ(out,
            "HTTP/1.1 200 OK\r\nServer: Petrel HttpServer\r\nDate: DATE\r\nContent-Type: text/css\r\n"
            "Accept-Ranges: bytes\r\nContent-Length: 1234\r\nLast-Modified: Thu, 01 Jan 1970 00:00:00 GMT\r\n\r\n");
  out.clear();
  appendResponseHead(out, {200, "text/html", 5, std::nullopt, true}, "DATE");
  EXPECT_EQ(out,
            "HTTP/1.1 200 OK\r\nServer: Petrel HttpServer\r\nDate: DATE\r\nContent-Type: text/html\r\n"
            "Accept-Ranges: bytes\r\nContent-Length: 5\r\nConnection: close\r\n\r\n");
}

TEST(HttpResponse, ErrorPagesAreByteForByte) {
  EXPECT_EQ(errorPageBody(404),
            "<Html>\n<Head><Title>HTTP 404 (未找到)</Title>\n</Head>\n<Body>\n<h1>未找到</h1>\n"
            "<h2>错误详细描述：您要查看的网页可能已被删除、名称已被更改，或者暂时不可用。</h2>\n</Body>\n</Html>");
  EXPECT_EQ(errorPageBody(500),
            "<Html>\n<Head><Title>HTTP 500 (内部错误)</Title>\n</Head>\n<Body>\n<h1>内部错误</h1>\n"
            "<h2>错误详细描述：内部服务器错误！</h2>\n</Body>\n</Html>");
  // The reason phrase and page are UTF-8 Chinese, so Content-Length must count the bytes of the
  // encoded body, not its characters.
  std::string whole = errorResponse(404, "DATE", false);
  std::string body = errorPageBody(404);
  EXPECT_TRUE(whole.starts_with("HTTP/1.1 404 未找到\r\n")) << whole;
  EXPECT_NE(whole.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos);
  EXPECT_NE(whole.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
  EXPECT_TRUE(whole.ends_with("\r\n\r\n" + body));
}

TEST(HttpResponse, ContentTypesFollowTheExtension) {
  struct Case {
    const char* extension;
    const char* type;
  } cases[] = {
      {"html", "text/html"},
      {"htm", "text/html"},
      {"css", "text/css"},
      {"js", "text/javascript"},
      {"json", "application/json"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"svg", "image/svg+xml"},
      {"woff2", "font/woff2"},
      {"txt", "text/plain"},
      {"xml", "text/xml"},
      {"kml", "application/vnd.google-earth.kml+xml"},
      {"bin", "application/octet-stream"},
      {"", "application/octet-stream"},
  };
  // Extensions are passed without their dot. Unknown and empty ones both fall back to
  // application/octet-stream.
  for (const Case& c : cases) EXPECT_EQ(contentTypeFor(c.extension), c.type) << c.extension;
}

TEST(HttpResponse, RedirectLocations) {
  struct Case {
    const char* host;
    const char* referer;
    const char* path;
    const char* location;
  } cases[] = {
      {"h:8001", "", "/", "http://h:8001/petrel.html"},
      {"h:8001", "", "/sub", "http://h:8001/sub/petrel.html"},
      {"h:8001", "", "/sub/", "http://h:8001/sub/petrel.html"},
      {"h:8001", "http://h:8001/sub", "/", "http://h:8001/sub/"},
      {"127.0.0.1:8001", "http://127.0.0.1:8001/maps.htm", "/", "http://127.0.0.1:8001/maps.htm/petrel.html"},
      {"h:8001", "http://evil.example/h:8001", "/", "http://h:8001/petrel.html"},
      {"h:8001", "http://h:8001.evil.example/", "/", "http://h:8001/petrel.html"},
      {"h:8001", "http://h:8001/a\rb", "/", "http://h:8001/petrel.html"},
      {"", "http://evil.example/", "/", "/petrel.html"},
      {"", "", "/sub", "/sub/petrel.html"},
  };
  // A referer counts only when its host equals Host exactly. A longer host that starts the same,
  // the host hidden in a path, or a referer holding a CR are all ignored, and with no Host the
  // location is relative.
  for (const Case& c : cases) EXPECT_EQ(redirectLocation(c.host, c.referer, c.path), c.location) << c.referer;
}

TEST(HttpResponse, ARedirectIsA302WithoutABody) {
  // No space follows Location's colon and Content-Length is 0; the server test looks for this same
  // byte form.
  EXPECT_EQ(redirectResponse("http://h/petrel.html", "DATE", false),
            "HTTP/1.1 302 Redirect Page\r\nServer: Petrel HttpServer\r\nDate: DATE\r\n"
            "Location:http://h/petrel.html\r\nContent-Type: text/html\r\nAccept-Ranges: bytes\r\n"
            "Content-Length: 0\r\n\r\n");
}

TEST(HttpResponse, HostsAreNamesOrAddressesWithAnOptionalPort) {
  // A port must be digits that fit in five places, a bracketed address must close, a second colon
  // is refused, and so are characters such as space, slash and @.
  for (const char* good :
       {"localhost", "station:8001", "127.0.0.1", "127.0.0.1:8001", "[::1]", "[::1]:8001", "my-station.local"})
    EXPECT_TRUE(isValidHost(good)) << good;
  for (const char* bad : {"", ":8001", "a b", "a/b", "h:80x", "h:", "h:123456", "[::1", "[zz]", "a@b", "h:80:80"})
    EXPECT_FALSE(isValidHost(bad)) << bad;
}

}  // namespace
}  // namespace tarsel
