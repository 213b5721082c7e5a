// Settings that the INI file refuses (a read-only file) are reported on the command line, and
// the file stays as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

TEST(SettingsNotWritten, AReadOnlyMainFileIsReportedAndKept) {
  zktest::TempDir dir;
  const std::string ini = zktest::AddOnIniPath(dir.path());
  // A first run makes the file with its defaults; then its user protects it.
  ASSERT_EQ(zktest::RunAddOnScript(dir.path(), {"QUIT"}).exitCode, 0);
  const std::string before = zktest::ReadFileBytes(ini);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);

  const auto run = zktest::RunAddOnScript(dir.path(), {"QTRV_Zenkora", "%dialog 129 set 1018 3.5", "QUIT"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The module names the file with Windows separators below the application-data folder.
  EXPECT_NE(run.out.find("Die Einstellungen konnten nicht in " + dir.path() + "/appdata\\quillbar\\zenkora\\Zenkora.ini"
                         " geschrieben werden"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(zktest::ReadFileBytes(ini), before);
}

}  // namespace
