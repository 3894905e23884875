/*
 * Tests writing a parameter table as text and reading it back. The text has eight lines of numbers
 * from 0 to 255 separated by single spaces, ended by CRLF; bare LF is read too. The reader stops
 * at the first fault and names its line, and a missing file is named in the read error. A write
 * that fails part-way must keep the previous file and leave no other file behind.
 */
#include "config/parameter_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "support/temp_dir.h"

namespace tarsel {
namespace {

ParameterTable countingTable() {
  ParameterTable t;
  for (size_t i = 0; i < t.size(); ++i) t[i] = uint8_t(i * 3 + 1);
  return t;
}

TEST(ParameterFile, WrittenTableReadsBackWithEitherLineEnd) {
  const ParameterTable t = countingTable();
  std::string text = formatParameterTable(t);
  ASSERT_TRUE(parseParameterTable(text).table) << parseParameterTable(text).error;
  EXPECT_EQ(*parseParameterTable(text).table, t);
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  EXPECT_EQ(parseParameterTable(lf).table, t);
}

TEST(ParameterFile, ReaderNamesTheLineOfTheFirstFault) {
  const std::string good = formatParameterTable(countingTable());
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  auto replaceFirst = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // "seven lines" cuts after the second-last line break, so seven complete lines remain and the
  // eighth is missing.
  const Case cases[] = {
      {"empty", "", "line 1: missing"},
      {"a value too many", replaceFirst("\r\n", " 5\r\n"), "line 1: 7 values, the line holds 6"},
      {"a value short", replaceFirst(" 16\r\n", "\r\n"), "line 1: 5 values, the line holds 6"},
      {"above 255", replaceFirst(" 22 ", " 256 "), "line 2: '256' is not a number from 0 to 255"},
      {"a sign", replaceFirst(" 22 ", " -4 "), "line 2: '-4' is not a number from 0 to 255"},
      {"two blanks", replaceFirst(" 22 ", "  22 "), "line 2: '' is not a number from 0 to 255"},
      {"cut short", good.substr(0, good.rfind("\r\n")), "line 8: not ended by a line break"},
      {"seven lines", good.substr(0, good.rfind("\r\n", good.size() - 3) + 2), "line 8: missing"},
      {"a ninth line", good + "1\r\n", "line 9: more than eight lines"},
  };
  for (const Case& c : cases) {
    const auto r = parseParameterTable(c.text);
    EXPECT_FALSE(r.table) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
  }
}

TEST(ParameterFile, FailedWriteKeepsThePreviousFile) {
  test::TempDir dir;
  const auto path = (dir / "ParameterSet.txt").string();
  ASSERT_TRUE(writeParameterFile(path, countingTable()));
  const std::string before = test::readFile(path);
  EXPECT_EQ(before, formatParameterTable(countingTable()));
  ParameterTable other{};
  // A file size limit that the new text cannot fit in: the write fails half-way,
  // as on a full disk, for any user.
  rlimit saved{};
  // SIGXFSZ is ignored so that passing the size limit makes the write fail with an error instead
  // of ending the test process. The limit and handler are restored before the checks.
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // 16 bytes is too small to hold the table's text, so the new text can never be written in full.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = writeParameterFile(path, other);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(test::readFile(path), before);
  // Only the original name may remain, so any scratch file the write used must be gone after the
  // failure.
  EXPECT_EQ(test::namesIn(dir.path()), (std::vector<std::string>{"ParameterSet.txt"}));
}

TEST(ParameterFile, ReadingAMissingFileSaysWhich) {
  test::TempDir dir;
  const auto r = readParameterFile((dir / "none.txt").string());
  EXPECT_FALSE(r.table);
  EXPECT_NE(r.error.find("none.txt"), std::string::npos);
}

}  // namespace
}  // namespace tarsel
