/*
 * Feeds raw request text to parseHttpRequest and checks which outcome it picks (Complete,
 * NeedMore, Ignored, or Refused with a status), the fields it fills, and how many bytes it
 * consumed. The limits come from a default-built HttpRequestLimits, so the boundary tests follow
 * whatever maxHead holds. keepAlive is tested on its own, on hand-filled requests, since it reads
 * only protocol and connection.
 */
#include "map/http_request.h"

#include <gtest/gtest.h>

#include <string>

namespace tarsel {
namespace {

// Header names match in any case, and a name that only contains host, such as x-host, is not taken
// for Host. The method, target and values keep their case as sent.
TEST(HttpRequest, ReadsTheRequestLineAndHeadersByNameWithoutChangingTheirText) {
  std::string text =
      "get /Sub/Maps.HTM?Lat=1&Name=Ab HTTP/1.1\r\n"
      "HOST: Station:8001\r\n"
      "x-host: elsewhere\r\n"
      "Referer: http://Station:8001/Sub\r\n"
      "\r\n";
  HttpParseResult r = parseHttpRequest(text);
  ASSERT_EQ(r.outcome, HttpParseOutcome::Complete);
  EXPECT_EQ(r.consumed, text.size());
  EXPECT_EQ(r.request.method, "get");
  EXPECT_EQ(r.request.target, "/Sub/Maps.HTM?Lat=1&Name=Ab");
  EXPECT_EQ(r.request.protocol, "HTTP/1.1");
  EXPECT_EQ(r.request.host, "Station:8001");
  EXPECT_EQ(r.request.referer, "http://Station:8001/Sub");
  EXPECT_TRUE(r.request.keepAlive());
}

TEST(HttpRequest, ARefererEndingWithoutACarriageReturnKeepsItsLastCharacter) {
  // Each line here ends in a bare LF, so the parser must not drop a final byte as if it were a CR.
  HttpParseResult r = parseHttpRequest("GET /a.js HTTP/1.1\nReferer: http://h/sub\n\n");
  ASSERT_EQ(r.outcome, HttpParseOutcome::Complete);
  EXPECT_EQ(r.request.referer, "http://h/sub");
}

TEST(HttpRequest, APostBodyIsTheContentLengthBytesAfterTheBlankLineAsSent) {
  std::string body = "Line One\nLINE two\n";
  // A second request follows the body, so consumed must stop right after the Content-Length bytes.
  // The rest can then be parsed as the next request on a kept connection.
  std::string text = "POST /echo.cgi HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body +
                     "GET /next.htm HTTP/1.1\r\n\r\n";
  HttpParseResult r = parseHttpRequest(text);
  ASSERT_EQ(r.outcome, HttpParseOutcome::Complete);
  EXPECT_EQ(r.request.body, body);
  EXPECT_EQ(r.request.contentLength, body.size());
  EXPECT_EQ(text.substr(r.consumed), "GET /next.htm HTTP/1.1\r\n\r\n");
}

TEST(HttpRequest, WaitsForTheWholeHeadAndBody) {
  // Each text is a prefix of a valid request: empty, half a method, a head with no line end, a
  // head with no blank line, and a body with 3 of its 5 bytes.
  const char* partial[] = {
      "",
      "GE",
      "GET /a.htm HTTP/1.1\r\nHost: h",
      "GET /a.htm HTTP/1.1\r\nHost: h\r\n",
      "POST /a.cgi HTTP/1.1\r\nContent-Length: 5\r\n\r\nabc",
  };
  for (const char* text : partial) EXPECT_EQ(parseHttpRequest(text).outcome, HttpParseOutcome::NeedMore) << text;
}

// A method is judged as soon as a space ends it, so OPTIONS and PUT are Ignored before any line
// end. Leading spaces are skipped, and GET and POST match in any case.
TEST(HttpRequest, OnlyGetAndPostAreAnsweredOthersAreClosedAsSoonAsTheirMethodIsWhole) {
  struct Case {
    const char* text;
    HttpParseOutcome outcome;
  } cases[] = {
      {"HEAD /maps.htm HTTP/1.1\r\n\r\n", HttpParseOutcome::Ignored},
      {"OPTIONS ", HttpParseOutcome::Ignored},
      {"PUT /x.txt", HttpParseOutcome::Ignored},
      {"  Get /maps.htm HTTP/1.1\r\n\r\n", HttpParseOutcome::Complete},
      {"pOsT /a.cgi HTTP/1.1\r\n\r\n", HttpParseOutcome::Complete},
  };
  for (const Case& c : cases) EXPECT_EQ(parseHttpRequest(c.text).outcome, c.outcome) << c.text;
}

TEST(HttpRequest, RefusesWhatCannotBeReadWithItsStatus) {
  HttpRequestLimits limits;
  // big alone is maxHead bytes, so each head passes the limit whether or not its blank line has
  // arrived. Both give 431 instead of waiting.
  std::string big(limits.maxHead, 'a');
  struct Case {
    std::string text;
    int status;
  } cases[] = {
      {"GET /a.htm HTTP/1.1\r\nX: " + big + "\r\n\r\n", 431},
      {"GET /a.htm HTTP/1.1\r\nX: " + big, 431},
      {"POST /a.cgi HTTP/1.1\r\nContent-Length: 65537\r\n\r\n", 413},
      {"POST /a.cgi HTTP/1.1\r\nContent-Length: 12x\r\n\r\n", 400},
      {"POST /a.cgi HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
      {"POST /a.cgi HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 400},
      {"POST /a.cgi HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
      {"POST /a.cgi HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
      {"GET /a.htm HTTP/1.1\r\nno colon here\r\n\r\n", 400},
      {"GET /a.htm HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400},
      {"GET /a\x01.htm HTTP/1.1\r\n\r\n", 400},
      {"GET\r\n\r\n", 400},
      {"GET\r-- /x.htm\r\n\r\n", 400},
  };
  for (const Case& c : cases) {
    HttpParseResult r = parseHttpRequest(c.text, limits);
    EXPECT_EQ(r.outcome, HttpParseOutcome::Refused) << c.text.substr(0, 60);
    EXPECT_EQ(r.status, c.status) << c.text.substr(0, 60);
  }
}

TEST(HttpRequest, AHeadAtTheLimitIsTaken) {
  HttpRequestLimits limits;
  std::string start = "GET /a.htm HTTP/1.1\r\nX: ";
  // The 4 subtracted bytes are the closing CRLF CRLF, so the text is exactly maxHead long, which
  // shows the limit is inclusive.
  std::string text = start + std::string(limits.maxHead - start.size() - 4, 'a') + "\r\n\r\n";
  ASSERT_EQ(text.size(), limits.maxHead);
  EXPECT_EQ(parseHttpRequest(text, limits).outcome, HttpParseOutcome::Complete);
}

TEST(HttpRequest, KeepAliveFollowsTheProtocolAndConnectionHeader) {
  struct Case {
    const char* protocol;
    const char* connection;
    bool keep;
  } cases[] = {
      {"HTTP/1.1", "", true}, {"HTTP/1.1", "Close", false}, {"HTTP/1.0", "", false}, {"HTTP/1.0", "keep-alive", true},
      {"", "", false},
  };
  // With no Connection header, HTTP/1.1 keeps the connection and HTTP/1.0 closes it. The header
  // overrides either default, matched in any case, and an empty protocol with no header does not
  // keep it.
  for (const Case& c : cases) {
    HttpRequest r;
    r.protocol = c.protocol;
    r.connection = c.connection;
    EXPECT_EQ(r.keepAlive(), c.keep) << c.protocol << " " << c.connection;
  }
}

}  // namespace
}  // namespace tarsel
