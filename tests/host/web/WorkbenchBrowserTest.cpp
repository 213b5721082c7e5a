// The workbench in headless Chromium, driven as a person works (workbench_browser.py): the
// session's script must replay to the very drawing the page saved, and carry every action.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

constexpr int kCannotStartChromium = 77;

// The system python, which has Debian's selenium.
std::string Python() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    std::string probe = std::string(python) + " -c 'import selenium' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return python;
  }
  return "/usr/bin/python3";
}

int RunDriver(const std::string& folder, std::string& output) {
  std::string command = Python() + " " ZK_SOURCE_DIR "/tests/host/web/workbench_browser.py " ZK_BIN_DIR "/zhost '" +
                        folder + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WorkbenchBrowser, APersonsSessionReplaysToTheSameDrawing) {
  zktest::TempDir dir;
  std::string output;
  const int status = RunDriver(dir.path(), output);
  if (status == kCannotStartChromium) GTEST_SKIP() << output;
  const std::string transcript = zktest::ReadFileBytes(dir.file("transcript.txt"));
  ASSERT_EQ(0, status) << output << "\n--- zhost:\n" << transcript << "\n--- replay:\n"
                       << zktest::ReadFileBytes(dir.file("replay-transcript.txt"));

  const std::string saved = zktest::ReadFileBytes(dir.file("downloaded.dwg"));
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved, zktest::ReadFileBytes(dir.file("replay/plan.dwg")))
      << "the replayed session gives another drawing\n" << zktest::ReadFileBytes(dir.file("session.scr"));

  // Every kind of action became its script line.
  const std::string script = zktest::ReadFileBytes(dir.file("session.scr"));
  for (const char* line : {"QTRV_Zenkora\n", "LINE\n", "QTRV_Hdim\n", "%move 200,-", "%dialog 129 set 1018 35\n",
                           "%dialog 129 click 1023\n", "%rclick 200,-150\n", "%menu 32798\n", "%dialog 129 menu 32788\n",
                           "%dialog 151 click 2\n", "SAVEAS\nplan.dwg\n"})
    EXPECT_NE(std::string::npos, script.find(line)) << line << "\n" << script;
  // And the host did what the person saw.
  for (const char* shown : {"[popup menu] -> 32798", "[dialog 151] ended with 2 (IDCANCEL)", "Saved \""})
    EXPECT_NE(std::string::npos, transcript.find(shown)) << shown << "\n" << transcript;
}

}  // namespace
