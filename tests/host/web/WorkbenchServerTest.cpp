// The workbench server: what it refuses (no token, another origin or host name, a body over
// the limit, a file outside its folder) and that its own page's requests get through.
#include "host/web/WorkbenchServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include "host/web/LiveScript.h"
#include "tests/support/TempDir.h"

namespace {

using zhost::LiveScript;
using zhost::WorkbenchServer;

// The temporary parent folder holds secret.txt beside the served folder "bench", so each escape
// attempt has a real file to reach. Uploads are capped at 1024 bytes.
class WorkbenchServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zktest::WriteFileBytes(parent.file("secret.txt"), "not for the page");
    zktest::WriteFileBytes(parent.file("bench/plan.dwg"), "drawing bytes");
    zhost::WorkbenchServerOptions options;
    options.folder = parent.file("bench");
    options.maxUpload = 1024;
    options.page = "<html>the page</html>";
    server.reset(new WorkbenchServer(input, options, [] { return std::string("{}"); }));
    std::string error;
    // The server chooses its own port; port() then gives it to the client and to the Origin and
    // Host headers.
    ASSERT_TRUE(server->start(error)) << error;
    client.reset(new httplib::Client("127.0.0.1", server->port()));
  }

  std::string withToken(const std::string& path) const {
    // The token goes after any existing query: "/upload?name=a" becomes
    // "/upload?name=a&t=<token>".
    return path + (path.find('?') == std::string::npos ? "?" : "&") + "t=" + server->token();
  }

  zktest::TempDir parent;
  // The input's recording shows what the server passed on to the session, so an empty recording
  // proves refused input never arrived.
  LiveScript input{nullptr};
  std::unique_ptr<WorkbenchServer> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(WorkbenchServerTest, ServesItsOwnPageWithTheToken) {
  auto res = client->Get(withToken("/").c_str());
  ASSERT_TRUE(res);
  EXPECT_EQ(200, res->status);
  EXPECT_EQ("<html>the page</html>", res->body);
  // The page's own origin is welcome.
  res = client->Get(withToken("/").c_str(), {{"Origin", "http://127.0.0.1:" + std::to_string(server->port())}});
  ASSERT_TRUE(res);
  EXPECT_EQ(200, res->status);
}

TEST_F(WorkbenchServerTest, RefusesRequestsWithoutTheTokenOrFromElsewhere) {
  const std::string port = std::to_string(server->port());
  const struct {
    const char* what;
    std::string path;
    httplib::Headers headers;
  } cases[] = {
      {"no token", "/", {}},
      {"a wrong token", "/?t=0123456789abcdef0123456789abcdef", {}},
      {"no token for a file", "/files/plan.dwg", {}},
      {"another origin", withToken("/"), {{"Origin", "http://evil.example"}}},
      {"another origin on the same port of another host", withToken("/"), {{"Origin", "http://evil.example:" + port}}},
      {"another host name (a rebound name)", withToken("/"), {{"Host", "evil.example:" + port}}},
  };
  // Each case must get exactly 403, and the body must not carry the page.
  for (const auto& c : cases) {
    auto res = client->Get(c.path.c_str(), c.headers);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(403, res->status) << c.what;
    EXPECT_EQ(std::string::npos, res->body.find("the page")) << c.what;
  }
  // Input from another origin does not reach the session.
  auto res = client->Post(withToken("/input").c_str(), {{"Origin", "http://evil.example"}}, "QUIT\n", "text/plain");
  ASSERT_TRUE(res);
  EXPECT_EQ(403, res->status);
  EXPECT_EQ("", input.recording());
}

TEST_F(WorkbenchServerTest, RefusesAnUploadOverTheLimit) {
  // 2048 bytes is over the 1024 cap, so the answer is 413 and no file is written. The 1000-byte
  // upload below stays under the cap and is stored whole.
  auto res = client->Post(withToken("/upload?name=big.dwg").c_str(), std::string(2048, 'x'), "application/octet-stream");
  ASSERT_TRUE(res);
  EXPECT_EQ(413, res->status);
  EXPECT_EQ("", zktest::ReadFileBytes(parent.file("bench/big.dwg")));

  res = client->Post(withToken("/upload?name=small.dwg").c_str(), std::string(1000, 'y'), "application/octet-stream");
  ASSERT_TRUE(res);
  EXPECT_EQ(200, res->status);
  EXPECT_EQ(std::string(1000, 'y'), zktest::ReadFileBytes(parent.file("bench/small.dwg")));
}

TEST_F(WorkbenchServerTest, KeepsFilesInsideItsFolder) {
  // Plain and percent-encoded parent paths, a hidden name and a subfolder are tried. Any status
  // but 200 passes, as long as the secret's bytes never show up.
  for (const char* name : {"../secret.txt", "..%2Fsecret.txt", "%2E%2E/secret.txt", ".hidden", "sub/plan.dwg"}) {
    auto res = client->Get(withToken(std::string("/files/") + name).c_str());
    ASSERT_TRUE(res) << name;
    EXPECT_NE(200, res->status) << name;
    EXPECT_EQ(std::string::npos, res->body.find("not for the page")) << name;
  }
  // Upload names that leave the folder or start with a dot must be refused with exactly 403.
  for (const char* name : {"..%2Fescaped.dwg", "%2Ftmp%2Fescaped.dwg", ".profile"}) {
    auto res = client->Post(withToken(std::string("/upload?name=") + name).c_str(), "bytes", "application/octet-stream");
    ASSERT_TRUE(res) << name;
    EXPECT_EQ(403, res->status) << name;
  }
  EXPECT_EQ("", zktest::ReadFileBytes(parent.file("escaped.dwg")));

  auto res = client->Get(withToken("/files/plan.dwg").c_str());
  ASSERT_TRUE(res);
  EXPECT_EQ(200, res->status);
  EXPECT_EQ("drawing bytes", res->body);
}

TEST_F(WorkbenchServerTest, TheInputArrivesAsScriptLinesAndIsRecorded) {
  // CRLF and LF both end a line, and the final blank line becomes an empty line (ending LINE). The
  // recording keeps LF only, and /script serves it unchanged.
  auto res = client->Post(withToken("/input").c_str(), "LINE\r\n0,0\n\n", "text/plain");
  ASSERT_TRUE(res);
  EXPECT_EQ(200, res->status);
  std::wstring line;
  for (const wchar_t* expected : {L"LINE", L"0,0", L""}) {
    ASSERT_TRUE(input.nextLine(line));
    EXPECT_EQ(expected, line);
  }
  EXPECT_EQ("LINE\n0,0\n\n", input.recording());
  res = client->Get(withToken("/script").c_str());
  ASSERT_TRUE(res);
  EXPECT_EQ("LINE\n0,0\n\n", res->body);
}

}  // namespace
