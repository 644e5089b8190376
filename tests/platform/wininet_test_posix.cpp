#include "platform/wininet.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "support/environment.h"
#include "support/http_test_server.h"
#include "support/test_data.h"

namespace vlmr::platform::win {
namespace {

using test::HttpFault;
using test::HttpTestServer;

// Reads a request handle's body in blocks; *failed tells whether a read failed.
std::string ReadAll(void* request, uint32_t block, bool* failed = nullptr) {
  std::string body;
  std::string buffer(block, '\0');
  for (;;) {
    uint32_t read = 12345;
    if (!InternetReadFile(request, buffer.data(), block, &read)) {
      EXPECT_EQ(read, 0u);
      if (failed) *failed = true;
      return body;
    }
    if (read == 0) {
      if (failed) *failed = false;
      return body;
    }
    body.append(buffer.data(), read);
  }
}

class WinInet : public testing::Test {
 protected:
  void SetUp() override { root_ = InternetOpenA("TestAgent", kOpenTypeDirect, nullptr, nullptr, 0); }
  void TearDown() override {
    if (root_) InternetCloseHandle(root_);
  }
  void* OpenUrl(const std::string& url, const char* headers = nullptr) {
    return InternetOpenUrlA(root_, url.c_str(), headers, headers ? 0xFFFFFFFF : 0,
                            kFlagReload | kFlagNoCacheWrite | kFlagPragmaNoCache, 0);
  }
  HttpTestServer server_;
  void* root_ = nullptr;
};

TEST_F(WinInet, OpenUrlReadsTheBodyAndSendsAgentAndExtraHeaders) {
  std::string content = test::TestBytes(50000);
  server_.Serve("/f.bin", content);
  void* request = OpenUrl(server_.Url("/f.bin"), "\r\nRange:bytes=0-");
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(ReadAll(request, 36864), content);
  auto recorded = server_.RequestsFor("/f.bin");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].Header("User-Agent"), "TestAgent");
  EXPECT_EQ(recorded[0].Header("Range"), "bytes=0-");
  EXPECT_EQ(recorded[0].Header("Pragma"), "no-cache");
  EXPECT_TRUE(InternetCloseHandle(request));
}

TEST_F(WinInet, QueryInfoGivesLengthStatusAndRangeAsNumberOrText) {
  server_.Serve("/f", test::TestBytes(1000));
  void* request = OpenUrl(server_.Url("/f"), "Range: bytes=100-");
  ASSERT_NE(request, nullptr);

  uint32_t number = 0, size = sizeof number, index = 0;
  ASSERT_TRUE(HttpQueryInfoA(request, kQueryContentLength | kQueryFlagNumber, &number, &size, &index));
  EXPECT_EQ(number, 900u);
  EXPECT_EQ(size, 4u);
  size = sizeof number;
  index = 0;
  ASSERT_TRUE(HttpQueryInfoA(request, kQueryStatusCode | kQueryFlagNumber, &number, &size, &index));
  EXPECT_EQ(number, 206u);

  char text[32];
  size = sizeof text;
  ASSERT_TRUE(HttpQueryInfoA(request, kQueryContentLength, text, &size, nullptr));
  EXPECT_STREQ(text, "900");
  EXPECT_EQ(size, 3u);  // without the NUL
  size = sizeof text;
  ASSERT_TRUE(HttpQueryInfoA(request, kQueryContentRange, text, &size, nullptr));
  EXPECT_STREQ(text, "bytes 100-999/1000");

  size = 5;  // too small for "bytes 100-999/1000" and its NUL
  EXPECT_FALSE(HttpQueryInfoA(request, kQueryContentRange, text, &size, nullptr));
  EXPECT_EQ(size, 19u);
  index = 1;  // only one occurrence exists
  size = sizeof text;
  EXPECT_FALSE(HttpQueryInfoA(request, kQueryContentLength, text, &size, &index));
  InternetCloseHandle(request);
}

TEST_F(WinInet, QueryOfAnAbsentHeaderFails) {
  server_.Serve("/f", test::TestBytes(10));
  server_.QueueFault("/f", HttpFault::Chunked());
  void* request = OpenUrl(server_.Url("/f"));
  ASSERT_NE(request, nullptr);
  uint32_t number = 0, size = sizeof number;
  EXPECT_FALSE(HttpQueryInfoA(request, kQueryContentLength | kQueryFlagNumber, &number, &size, nullptr));
  size = sizeof number;
  EXPECT_FALSE(HttpQueryInfoA(request, kQueryContentRange | kQueryFlagNumber, &number, &size, nullptr));
  InternetCloseHandle(request);
}

TEST_F(WinInet, ReadFailsWhenTheServerCutsTheBody) {
  server_.Serve("/f", test::TestBytes(100000));
  server_.QueueFault("/f", HttpFault::CutAfter(36864 * 2));
  void* request = OpenUrl(server_.Url("/f"));
  ASSERT_NE(request, nullptr);
  bool failed = false;
  EXPECT_EQ(ReadAll(request, 36864, &failed).size(), 36864u * 2);
  EXPECT_TRUE(failed);
  InternetCloseHandle(request);
}

TEST_F(WinInet, OpenUrlFailsWithoutAServerOrForOtherSchemes) {
  HttpTestServer gone;
  std::string url = gone.Url("/f");
  gone.Stop();
  EXPECT_EQ(OpenUrl(url), nullptr);
  EXPECT_EQ(OpenUrl("ftp://127.0.0.1/f"), nullptr);
  EXPECT_EQ(InternetOpenUrlA(nullptr, server_.Url("/f").c_str(), nullptr, 0, 0, 0), nullptr);
}

TEST_F(WinInet, ClosingTheRootClosesWhatWasOpenedBelowIt) {
  server_.Serve("/f", test::TestBytes(100));
  void* request = OpenUrl(server_.Url("/f"));
  void* connection = InternetConnectA(root_, "127.0.0.1", static_cast<uint16_t>(server_.Port()),
                                      nullptr, nullptr, kServiceHttp, 0, 0);
  ASSERT_NE(request, nullptr);
  ASSERT_NE(connection, nullptr);
  EXPECT_TRUE(InternetCloseHandle(root_));
  root_ = nullptr;
  char buffer[10];
  uint32_t read = 0;
  EXPECT_FALSE(InternetReadFile(request, buffer, sizeof buffer, &read));
  EXPECT_FALSE(InternetCloseHandle(request));
  EXPECT_FALSE(InternetCloseHandle(connection));
}

TEST_F(WinInet, ConnectOpenRequestAndSendSpeakHttp10WithOneAcceptHeader) {
  server_.Serve("/dir/manifest.ini", "body");
  void* connection = InternetConnectA(root_, "127.0.0.1", static_cast<uint16_t>(server_.Port()), "",
                                      "", kServiceHttp, 0, 0);
  ASSERT_NE(connection, nullptr);
  const char* accept[] = {"Accept: */* \r\n", nullptr};
  void* request = HttpOpenRequestA(connection, "GET", "/dir/manifest.ini?v=2", "HTTP/1.0", nullptr,
                                   accept, kFlagReload | kFlagNoCacheWrite, 0);
  ASSERT_NE(request, nullptr);
  const char* headers = "Accept: */*\r\n\r\n";
  ASSERT_TRUE(HttpSendRequestA(request, headers, static_cast<uint32_t>(std::strlen(headers)), nullptr, 0));
  EXPECT_EQ(ReadAll(request, 100), "body");
  EXPECT_FALSE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));  // sent once only

  auto recorded = server_.RequestsFor("/dir/manifest.ini?v=2");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].version, "HTTP/1.0");
  EXPECT_EQ(recorded[0].headers.count("Accept"), 1u);
  EXPECT_EQ(recorded[0].Header("Accept"), "*/*");
  EXPECT_FALSE(recorded[0].HasHeader("Pragma"));
  InternetCloseHandle(connection);
}

TEST_F(WinInet, ConnectionCredentialsBecomeBasicAuthorization) {
  server_.Serve("/f", "x");
  void* connection = InternetConnectA(root_, "127.0.0.1", static_cast<uint16_t>(server_.Port()),
                                      "user", "secret", kServiceHttp, 0, 0);
  void* request = HttpOpenRequestA(connection, "GET", "/f", "HTTP/1.1", nullptr, nullptr, 0, 0);
  ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
  auto recorded = server_.RequestsFor("/f");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].Header("Authorization"), "Basic dXNlcjpzZWNyZXQ=");
  InternetCloseHandle(connection);
}

TEST_F(WinInet, AReceiveTimeoutSetOnTheRootEndsAStalledRequest) {
  server_.Serve("/f", test::TestBytes(100));
  server_.QueueFault("/f", HttpFault::Stall());
  uint32_t ms = 1000;
  ASSERT_TRUE(InternetSetOptionA(root_, kOptionReceiveTimeout, &ms, sizeof ms));
  void* request = OpenUrl(server_.Url("/f"));
  ASSERT_NE(request, nullptr);
  bool failed = false;
  EXPECT_EQ(ReadAll(request, 100, &failed), "");
  EXPECT_TRUE(failed);
  EXPECT_FALSE(InternetSetOptionA(root_, 9999, &ms, sizeof ms));
}

TEST(WinInetTls, TheSecureFlagMakesTheRequestHttps) {
  HttpTestServer server({}, HttpTestServer::Transport::Https);
  server.Serve("/m", "secure body");
  test::TrustedCertificates trust(server.CertificateFile());
  void* root = InternetOpenA("a", kOpenTypeDirect, nullptr, nullptr, 0);
  void* connection = InternetConnectA(root, "127.0.0.1", static_cast<uint16_t>(server.Port()),
                                      nullptr, nullptr, kServiceHttp, 0, 0);
  void* plain = HttpOpenRequestA(connection, "GET", "/m", "HTTP/1.0", nullptr, nullptr, 0, 0);
  EXPECT_FALSE(HttpSendRequestA(plain, nullptr, 0, nullptr, 0));  // plain HTTP to a TLS port
  void* secure = HttpOpenRequestA(connection, "GET", "/m", "HTTP/1.0", nullptr, nullptr, kFlagSecure, 0);
  ASSERT_TRUE(HttpSendRequestA(secure, nullptr, 0, nullptr, 0));
  EXPECT_EQ(ReadAll(secure, 100), "secure body");
  InternetCloseHandle(root);
}

TEST(WinInetState, ProxyBitFollowsTheEnvironment) {
  for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
    test::UnsetEnvironment(name);
  uint32_t flags = 0xFFFFFFFF;
  InternetGetConnectedState(&flags, 0);
  EXPECT_EQ(flags & kConnectionProxy, 0u);
  test::SetEnvironment("https_proxy", "http://127.0.0.1:9");
  InternetGetConnectedState(&flags, 0);
  test::UnsetEnvironment("https_proxy");
  EXPECT_EQ(flags & kConnectionProxy, kConnectionProxy);
}

TEST(CrackUrl, SplitsSchemeHostPortCredentialsAndPath) {
  auto p = CrackUrl("http://update.example.com/Updateini2.ini");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->scheme, kSchemeHttp);
  EXPECT_EQ(p->host, "update.example.com");
  EXPECT_EQ(p->port, 80);
  EXPECT_EQ(p->path, "/Updateini2.ini");

  p = CrackUrl("HTTPS://u:p%20w@host:8443/a/b?x=1&y=2#frag");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->scheme, kSchemeHttps);
  EXPECT_EQ(p->user, "u");
  EXPECT_EQ(p->password, "p%20w");  // nothing decoded
  EXPECT_EQ(p->port, 8443);
  EXPECT_EQ(p->path, "/a/b?x=1&y=2#frag");

  p = CrackUrl("https://[::1]/");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->host, "::1");
  EXPECT_EQ(p->port, 443);

  p = CrackUrl("http://host");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->path, "");

  p = CrackUrl("ftp://host/x");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->scheme, -1);
}

TEST(CrackUrl, RejectsWhatIsNoAbsoluteUrl) {
  for (const char* bad : {"", "Updateini2.ini", "://host/", "http:///path", "http://host:0/",
                          "http://host:65536/", "http://host:8o/", "http://[::1/"})
    EXPECT_FALSE(CrackUrl(bad)) << bad;
}

}  // namespace
}  // namespace vlmr::platform::win
