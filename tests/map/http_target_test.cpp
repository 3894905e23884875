/*
 * Checks the mapping from a request target, with optional Host and Referer, to an HttpTarget. The
 * result is a root-relative file with its name, extension and query, or a redirect, NotFound or
 * BadRequest. percentDecode is tested on its own first.
 */
#include "map/http_target.h"

#include <gtest/gtest.h>

namespace tarsel {
namespace {

using Kind = HttpTarget::Kind;

TEST(HttpTarget, PercentDecodingIsDoneOnceAndRefusesBadEscapesAndNul) {
  struct Case {
    const char* in;
    std::optional<std::string> out;
  } cases[] = {
      {"/a%20b.htm", "/a b.htm"}, {"/%252e.htm", "/%2e.htm"},  {"/%41%7a", "/Az"},  {"/%zz.txt", std::nullopt},
      {"/a%2", std::nullopt},     {"/a%00.txt", std::nullopt}, {"%", std::nullopt},
  };
  // Decoding runs once, so %252e gives the text %2e, not a dot. A % with fewer than two hex
  // digits, a bad digit, or an encoded NUL yields nullopt.
  for (const Case& c : cases) EXPECT_EQ(percentDecode(c.in), c.out) << c.in;
}

TEST(HttpTarget, TargetsThatWouldLeaveTheRootOrAreMalformedNeverNameAFile) {
  struct Case {
    const char* target;
    Kind kind;
  } cases[] = {
      {"/../x.txt", Kind::NotFound},          {"/%2e%2e/x.txt", Kind::NotFound}, {"/a/..%2fx.txt", Kind::NotFound},
      {"/a%5c..%5cx.txt", Kind::NotFound},    {"/a\\..\\x.txt", Kind::NotFound}, {"/./x.txt", Kind::NotFound},
      {"/a/../../x.txt", Kind::NotFound},     {"x.txt", Kind::NotFound},         {"http://h/x.txt", Kind::NotFound},
      {"/a%00.txt", Kind::BadRequest},        {"/%zz.txt", Kind::BadRequest},    {"/a/%2E%2E/x.txt", Kind::NotFound},
      {"/sub\rLocation:x", Kind::BadRequest}, {"/a\x7f.txt", Kind::BadRequest},
  };
  // Dot segments, raw or encoded, backslash separators, targets not starting with a slash and
  // absolute URLs give NotFound. NUL, bad escapes, CR and DEL give BadRequest. In every case
  // relative stays empty.
  for (const Case& c : cases) {
    HttpTarget t = mapHttpTarget(c.target);
    EXPECT_EQ(t.kind, c.kind) << c.target;
    EXPECT_TRUE(t.relative.empty()) << c.target;
  }
}

TEST(HttpTarget, FilesMapToRelativeNamesWithTheirQueryAndExtension) {
  struct Case {
    const char* target;
    const char* relative;
    const char* fileName;
    const char* extension;
    const char* query;
  } cases[] = {
      {"/MAPS.HTM", "MAPS.HTM", "MAPS.HTM", "htm", ""},
      {"//etc/ld.so.conf", "etc/ld.so.conf", "ld.so.conf", "conf", ""},
      {"/cgi/Hello.CGI?Name=Ab&x=1", "cgi/Hello.CGI", "Hello.CGI", "cgi", "Name=Ab&x=1"},
      {"/a%20b/c.d.JS", "a b/c.d.JS", "c.d.JS", "js", ""},
      {"/a.b/noext", "a.b/noext", "noext", "", ""},
  };
  // Leading slashes are dropped, so //etc/ld.so.conf stays inside the root. The extension comes,
  // lowercased, from the file name only, so a dot in a folder name gives none.
  for (const Case& c : cases) {
    HttpTarget t = mapHttpTarget(c.target);
    ASSERT_EQ(t.kind, Kind::File) << c.target;
    EXPECT_EQ(t.relative, c.relative);
    EXPECT_EQ(t.fileName, c.fileName);
    EXPECT_EQ(t.extension, c.extension);
    EXPECT_EQ(t.query, c.query);
  }
}

TEST(HttpTarget, ATargetWithoutADotOrFileNameRedirects) {
  // A last segment without a dot, or a trailing slash, redirects. A dot in the query does not
  // count, and path excludes the query.
  for (const char* target : {"/", "/sub", "/sub/", "/a.b/", "/?x=1.2"}) {
    HttpTarget t = mapHttpTarget(target);
    EXPECT_EQ(t.kind, Kind::Redirect) << target;
  }
  EXPECT_EQ(mapHttpTarget("/sub?x=1").path, "/sub");
}

TEST(HttpTarget, ARefererFolderFromThisHostReplacesTheRootFolderOnly) {
  struct Case {
    const char* target;
    const char* host;
    const char* referer;
    Kind kind;
    const char* relative;
  } cases[] = {
      {"/map.js", "station:8001", "http://station:8001/sub", Kind::File, "sub/map.js"},
      {"/map.js", "station:8001", "http://station:8001/sub/deep?q", Kind::File, "sub/deep/map.js"},
      {"/x/map.js", "station:8001", "http://station:8001/sub", Kind::File, "x/map.js"},
      {"/map.js", "station:8001", "http://station:8001/maps.htm", Kind::File, "map.js"},
      {"/map.js", "station:8001", "http://other/sub", Kind::File, "map.js"},
      {"/map.js", "", "http://station:8001/sub", Kind::File, "map.js"},
      {"/map.js", "station:8001", "http://station:8001/..", Kind::File, "map.js"},  // has a "."
      {"/map.js", "station", "http://station/%2e%2E", Kind::NotFound, ""},
      {"/map.js", "station", "http://station/a%2fb", Kind::NotFound, ""},
      {"/map.js", "station", "http://station/a%zz", Kind::NotFound, ""},
  };
  // A same-host referer with no dot in its path puts its folder in front of a target in the root
  // folder only. Other hosts, an empty Host or a dotted referer path leave the target alone. An
  // encoded dot-dot, an encoded slash or a bad escape in the referer gives NotFound.
  for (const Case& c : cases) {
    HttpTarget t = mapHttpTarget(c.target, c.host, c.referer);
    EXPECT_EQ(t.kind, c.kind) << c.referer;
    EXPECT_EQ(t.relative, c.relative) << c.referer;
  }
}

}  // namespace
}  // namespace tarsel
