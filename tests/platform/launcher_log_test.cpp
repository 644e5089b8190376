// The launcher's log on real files: timestamped lines appended across opens,
// rotation that keeps the log and its one older file bounded, and URL
// credentials that never reach the log or standard error.
#include "platform/launcher_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/url_credentials.h"
#include "support/temp_dir.h"

namespace vlmr::platform {
namespace {

namespace fs = std::filesystem;

using test::ReadFileLines;

class LauncherLog : public testing::Test {
 protected:
  ~LauncherLog() override { CloseLog(); }
  test::TempDir dir_;
  const fs::path log_ = dir_ / "launcher.log";
};

TEST_F(LauncherLog, LinesAreTimestampedOneLineEachAndAppendedAcrossOpens) {
  ASSERT_TRUE(OpenLog(test::Utf8Of(log_)));
  Log("first start");
  Log("a box said:\r\ntwo lines");
  ASSERT_TRUE(OpenLog(test::Utf8Of(log_)));  // the next start appends
  Log("second start");
  CloseLog();
  Log("not kept");
  const std::vector<std::string> lines = ReadFileLines(log_);
  ASSERT_EQ(lines.size(), 3u);
  const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [+-]\d{4} (.*))");
  const std::vector<std::string> texts{"first start", "a box said:  two lines", "second start"};
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[i], match, stamped)) << lines[i];
    EXPECT_EQ(match[1], texts[i]);
  }
}

TEST_F(LauncherLog, RotationKeepsTheLogAndOneOlderFileWithinTheLimit) {
  constexpr int64_t kLimit = 4096;
  ASSERT_TRUE(OpenLog(test::Utf8Of(log_), nullptr, kLimit));
  for (int i = 0; i < 1000; ++i) Log("line " + std::to_string(i) + std::string(60, '.'));
  CloseLog();
  EXPECT_LE(static_cast<int64_t>(fs::file_size(log_)), kLimit);
  EXPECT_LE(static_cast<int64_t>(fs::file_size(dir_ / "launcher.log.1")), kLimit);
  EXPECT_FALSE(fs::exists(dir_ / "launcher.log.2"));
  // The newest lines are kept, and the older file ends where the log begins.
  const std::vector<std::string> older = ReadFileLines(dir_ / "launcher.log.1");
  const std::vector<std::string> newer = ReadFileLines(log_);
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(newer.empty());
  EXPECT_NE(newer.back().find("line 999."), std::string::npos);
  const std::string next = "line " + std::to_string(1000 - newer.size()) + ".";
  EXPECT_NE(newer.front().find(next), std::string::npos) << newer.front();
  const std::string last = "line " + std::to_string(999 - newer.size()) + ".";
  EXPECT_NE(older.back().find(last), std::string::npos) << older.back();
}

TEST_F(LauncherLog, AFolderThatCannotHoldTheLogSaysWhy) {
  std::string why;
  EXPECT_FALSE(OpenLog(test::Utf8Of(dir_ / "missing" / "launcher.log"), &why));
  EXPECT_FALSE(why.empty());
  Log("goes nowhere");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST(UrlCredentials, UserNamesAndPasswordsAreLeftOutOfEveryUrl) {
  EXPECT_EQ(WithoutUrlCredentials("GET http://user:secret@host:8080/a@b.pak?x=@#@ and https://u@h/"),
            "GET http://host:8080/a@b.pak?x=@#@ and https://h/");
  EXPECT_EQ(WithoutUrlCredentials("\"ftp://an:on@ymous@example.org\" done"), "\"ftp://example.org\" done");
  EXPECT_EQ(WithoutUrlCredentials("mail me@example.org at http://example.org/me@x"),
            "mail me@example.org at http://example.org/me@x");
  EXPECT_EQ(WithoutUrlCredentials("ends with http://"), "ends with http://");
}

TEST_F(LauncherLog, SayWritesTheSameLineToStandardErrorAndTheLogWithoutCredentials) {
  ASSERT_TRUE(OpenLog(test::Utf8Of(log_)));
  testing::internal::CaptureStderr();
  Say("update", "giving up on http://player:hunter2@127.0.0.1:1/files/x");
  const std::string said = testing::internal::GetCapturedStderr();
  CloseLog();
  EXPECT_EQ(said, "update: giving up on http://127.0.0.1:1/files/x\n");
  const std::vector<std::string> lines = ReadFileLines(log_);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with(" update: giving up on http://127.0.0.1:1/files/x")) << lines[0];
}

}  // namespace
}  // namespace vlmr::platform
