// The whole update run as the player sees it: status texts, progress, boxes,
// the start button and the launch.
#include "app/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "update_run_fixture.h"

namespace vlmr::app {
namespace {

using test::HttpFault;
using testing::ExitedWithCode;

TEST_F(UpdateRunTest, EmptyManifestGoesStraightToOneHundredAndLaunches) {
  ServeManifest("");
  UpdateRun(kNoManifestKey);
  EXPECT_EQ(Values(ids::kProgressBar, ids::kSlotPosition), (std::vector<uint64_t>{100}));
  EXPECT_TRUE(Texts(ids::kPercentLabel).empty());
  EXPECT_EQ(Texts(ids::kStatusLabel),
            (std::vector<std::string>{"正在获取更新文件...", "游戏已启动..."}));
  EXPECT_EQ(Values(ids::kStartButton, ids::kSlotDisabled), (std::vector<uint64_t>{1, 0}));
  EXPECT_EQ(server_.RequestsFor("/Updateini2.ini").size(), 2u);  // tested, then decoded
  EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdateRunTest, OneEntryShowsOneHundredPercent) {
  ServeManifest(Publish("one.dat", "x"));
  UpdateRun(kNoManifestKey);
  EXPECT_EQ(Texts(ids::kPercentLabel), (std::vector<std::string>{"100%"}));
  EXPECT_EQ(game_.Read("one.dat"), "x");
}

TEST_F(UpdateRunTest, ThreeCurrentFilesStepThroughThePercentagesWithoutDownloading) {
  std::string manifest;
  for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
    game_.Write(name, std::string("content of ") + name);
    manifest += Publish(name, std::string("content of ") + name);
  }
  ServeManifest(manifest);
  UpdateRun(kNoManifestKey);
  EXPECT_EQ(FileRequests(), 0u);
  EXPECT_EQ(Values(ids::kProgressBar, ids::kSlotPosition), (std::vector<uint64_t>{33, 66, 100, 100}));
  EXPECT_EQ(Texts(ids::kPercentLabel), (std::vector<std::string>{"33.33%", "66.67%", "100%"}));
  EXPECT_EQ(Texts(ids::kStatusLabel),
            (std::vector<std::string>{"正在获取更新文件...", "游戏已启动..."}));
  EXPECT_TRUE(ClientStarted());
  const auto checked = LogLinesFrom("checked ");
  ASSERT_EQ(checked.size(), 3u);
  EXPECT_TRUE(checked[0].starts_with("checked a.dat: current, 16 bytes, read and hashed in ")) << checked[0];
}

TEST_F(UpdateRunTest, DownloadsAndProgressKeepTheManifestOrderWhileFilesAreCheckedAhead) {
  std::string manifest;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "f" + std::to_string(i) + ".dat";
    const std::string content = test::TestBytes(200000 + static_cast<size_t>(i), static_cast<uint8_t>(i));
    game_.Write(name, i % 2 ? content : "stale");  // the even ones are out of date
    manifest += Publish(name, content);
  }
  ServeManifest(manifest);
  UpdateRun(kNoManifestKey);
  std::vector<std::string> fetched;
  for (const auto& request : server_.Requests()) fetched.push_back(request.target);
  EXPECT_EQ(fetched, (std::vector<std::string>{"/Updateini2.ini", "/Updateini2.ini", "/files/0", "/files/2",
                                               "/files/4"}));
  EXPECT_EQ(Values(ids::kProgressBar, ids::kSlotPosition), (std::vector<uint64_t>{16, 33, 50, 66, 83, 100, 100}));
  EXPECT_EQ(Texts(ids::kPercentLabel),
            (std::vector<std::string>{"16.67%", "33.33%", "50%", "66.67%", "83.33%", "100%"}));
  EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdateRunTest, MissingFileInMissingFoldersIsDownloadedWithProgress) {
  const std::string content = test::TestBytes(100000, 'a');
  ServeManifest(Publish("Lanternfall\\DAC_VLMR\\0009.new", content));
  UpdateRun(kNoManifestKey);
  EXPECT_EQ(game_.Read("Lanternfall/DAC_VLMR/0009.new"), content);
  auto status = Texts(ids::kStatusLabel);
  ASSERT_GE(status.size(), 3u);
  EXPECT_EQ(status[status.size() - 2], "正在更新文件,100%");
  EXPECT_EQ(status.back(), "游戏已启动...");
  EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdateRunTest, BodyCutShortIsResumedWithARangeRequest) {
  const std::string content = test::TestBytes(200000, 'r');
  game_.Write("big.dat", "stale");
  ServeManifest(Publish("big.dat", content));
  server_.QueueFault("/files/0", HttpFault::CutAfter(80000));
  UpdateRun(kNoManifestKey);
  EXPECT_EQ(game_.Read("big.dat"), content);
  auto requests = server_.RequestsFor("/files/0");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[0].HasHeader("Range"));
  std::string range = requests[1].Header("Range");
  EXPECT_EQ(range.rfind("bytes=", 0), 0u);
  EXPECT_NE(range, "bytes=0-");
  EXPECT_EQ(range.back(), '-');

  // The log tells the same story, with the status changes but not the per-block percentage.
  const std::string resumedAt = range.substr(6, range.size() - 7);
  const std::string url = server_.Url("/files/0");
  const std::vector<std::string> story{
      "status: 正在获取更新文件...",
      "fetched " + server_.Url("/Updateini2.ini") + ": HTTP 200, ",
      "the manifest lists 1 files",
      "checked big.dat: out of date, 5 bytes, read and hashed in ",
      "GET " + url + ": HTTP 200",
      "update: " + url + " broke off at byte " + resumedAt + "; resuming in 0 ms",
      "GET " + url + " from byte " + resumedAt + ": HTTP 206",
      "big.dat: 100% (200000 of 200000 bytes)",
      "downloaded big.dat: 200000 bytes in ",
      "status: 游戏已启动..."};
  const std::vector<std::string> log = LogLines();
  auto at = log.begin();
  for (const std::string& line : story) {
    at = std::find_if(at, log.end(), [&](const std::string& l) { return l.starts_with(line); });
    ASSERT_NE(at, log.end()) << "no \"" << line << "\" in order in the log";
  }
  const auto downloaded = LogLinesFrom("downloaded big.dat: ");
  ASSERT_EQ(downloaded.size(), 1u);
  EXPECT_TRUE(downloaded[0].ends_with(", resumed 1 times")) << downloaded[0];
  EXPECT_TRUE(LogLinesFrom("status: 正在更新文件").empty());
  // A line each time the file passes a tenth, across the resume, never going back.
  int last = 0;
  for (const std::string& line : LogLinesFrom("big.dat: ")) {
    const int percent = std::stoi(line.substr(9));
    EXPECT_GT(percent, last) << line;
    last = percent;
  }
  EXPECT_EQ(last, 100);
}

TEST_F(UpdateRunTest, UserNamesAndPasswordsInUrlsStayOutOfTheLogAndStandardError) {
  const std::string withCredentials = "http://player:hunter2@127.0.0.1:" + std::to_string(server_.Port());
  server_.Serve("/files/x", "content");
  ServeManifest("x.dat\t" + platform::Md5UpperHex("content") + "\t" + withCredentials + "/files/x\r\n");
  server_.QueueFault("/files/x", HttpFault::Status(503, "busy", 0));
  test::SetEnvironment("VLMR_MANIFEST_URL", (withCredentials + "/Updateini2.ini").c_str());
  testing::internal::CaptureStderr();
  UpdateRun(kNoManifestKey);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(game_.Read("x.dat"), "content");
  EXPECT_EQ(server_.RequestsFor("/files/x").back().Header("Authorization"), "Basic cGxheWVyOmh1bnRlcjI=");
  EXPECT_NE(said.find("update: " + server_.Url("/files/x") + " answered 503"), std::string::npos) << said;
  EXPECT_EQ(said.find("hunter2"), std::string::npos) << said;
  const std::string log = game_.Read(".vlmr/launcher.log");
  EXPECT_NE(log.find("GET " + server_.Url("/files/x") + ": HTTP 503"), std::string::npos) << log;
  EXPECT_NE(log.find("fetched " + server_.Url("/Updateini2.ini")), std::string::npos) << log;
  EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
}

TEST_F(UpdateRunTest, ManifestPathsOutsideTheGameFolderAreRefusedAndTheRunGoesOn) {
  fs::path outside = game_.path().parent_path() / "vlmr-outside-target.dat";
  fs::remove(outside);
  std::string manifest = Publish("..\\vlmr-outside-target.dat", "evil") +
                         Publish("C:\\evil.dat", "evil") + Publish("\\\\server\\share\\x", "evil") +
                         Publish("good.dat", "good");
  ServeManifest(manifest);
  testing::internal::CaptureStderr();
  UpdateRun(kNoManifestKey);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_EQ(FileRequests(), 1u);
  EXPECT_EQ(game_.Read("good.dat"), "good");
  EXPECT_NE(err.find("..\\vlmr-outside-target.dat"), std::string::npos);
  EXPECT_NE(err.find("C:\\evil.dat"), std::string::npos);
  EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdateRunTest, ManifestAnsweredWithAnErrorPageUpdatesNothingAndLaunches) {
  server_.QueueFault("/Updateini2.ini", HttpFault::Status(404, "<html>not found</html>"), -1);
  UpdateRun(kNoManifestKey);
  EXPECT_EQ(Values(ids::kProgressBar, ids::kSlotPosition), (std::vector<uint64_t>{100}));
  EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdateRunTest, ManifestWithoutContentLengthIsReadWhole) {
  ServeManifest(Publish("one.dat", "chunked manifest"));
  server_.QueueFault("/Updateini2.ini", HttpFault::Chunked(), -1);
  UpdateRun(kNoManifestKey);
  EXPECT_EQ(game_.Read("one.dat"), "chunked manifest");
}

TEST_F(UpdateRunTest, ServerDownShowsTheMessageOnceAndEnablesTheButtonForTheRetryItAsksFor) {
  server_.Stop();
  UpdateRun(kNoManifestKey);
  auto boxes = window_.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(platform::GbkToUtf8(boxes[0].text), "网络连接失败,请重试");
  EXPECT_EQ(platform::GbkToUtf8(boxes[0].caption), "提示");
  EXPECT_EQ(Values(ids::kStartButton, ids::kSlotDisabled), (std::vector<uint64_t>{1, 0}));
  EXPECT_EQ(Texts(ids::kStatusLabel).back(), "获取更新文件失败...");
  EXPECT_TRUE(Values(ids::kProgressBar, ids::kSlotPosition).empty());
  EXPECT_FALSE(ClientStarted());
}

using UpdateRunDeathTest = ForkedDeathTest<UpdateRunTest>;

TEST_F(UpdateRunDeathTest, A404ForAFileEndsTheProgramAndKeepsTheLocalFile) {
  game_.Write("kept.dat", "good local copy");
  ServeManifest(Publish("kept.dat", "newer content"));
  server_.QueueFault("/files/0", HttpFault::Status(404, "<html>not found</html>"), -1);
  EXPECT_EXIT(UpdateRun(kNoManifestKey), ExitedWithCode(0), "不能打开该URL!.*\n.*提示: 文件更新失败,请重启登陆器!");
  EXPECT_EQ(game_.Read("kept.dat"), "good local copy");
}

TEST_F(UpdateRunDeathTest, TransferThatNeverProgressesIsGivenUp) {
  ServeManifest(Publish("never.dat", test::TestBytes(5000, 'n')));
  server_.QueueFault("/files/0", HttpFault::CutAfter(0), -1);
  EXPECT_EXIT(UpdateRun(kNoManifestKey), ExitedWithCode(0),
              "keeps breaking without progress.*\n.*提示: 文件更新失败,请重启登陆器!");
}

}  // namespace
}  // namespace vlmr::app
