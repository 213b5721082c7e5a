// Every writer of zhost (--save, --dxf, --svg) against every kind of target: a regular file or a
// new name is written; a read-only file, a folder, a FIFO, a device and a missing folder are
// refused with a message and a non-zero exit, leaving the target as it was; a symbolic link is
// followed by all of them alike.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "host/win/Profile.h"
#include "host/win/TextConv.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What is at a path, without following a link: kind, permission bits and bytes.
struct Snapshot {
  bool exists = false;
  mode_t mode = 0;
  std::string bytes;
  std::string linkTo;
  bool operator==(const Snapshot& o) const {
    return exists == o.exists && mode == o.mode && bytes == o.bytes && linkTo == o.linkTo;
  }
};

Snapshot Take(const std::string& path) {
  Snapshot s;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.mode = st.st_mode;
  if (S_ISREG(st.st_mode)) s.bytes = zktest::ReadFileBytes(path);
  if (S_ISLNK(st.st_mode)) {
    char to[4096];
    ssize_t n = ::readlink(path.c_str(), to, sizeof to);
    s.linkTo.assign(to, n > 0 ? static_cast<size_t>(n) : 0);
  }
  return s;
}

std::string Describe(const Snapshot& s) {
  char mode[16];
  std::snprintf(mode, sizeof mode, "%06o", static_cast<unsigned>(s.mode));
  return s.exists ? std::string(mode) + " " + std::to_string(s.bytes.size()) + " bytes" + (s.linkTo.empty() ? "" : " -> " + s.linkTo)
                  : "missing";
}

// The names starting with "." in the folder (the writers' temporary files).
std::string HiddenFiles(const std::string& folder) {
  std::string names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name[0] == '.' && name != "." && name != "..") names += name + " ";
    }
    ::closedir(d);
  }
  return names;
}

struct Writer {
  const char* option;
  const char* name;  // file name with the extension the writer expects
  const char* failure;  // the start of zhost's message when it refuses
};

const Writer kWriters[] = {
    {"--save", "target.dwg", "zhost: cannot save the drawing: "},
    {"--dxf", "target.dxf", "zhost: cannot export DXF: "},
    {"--svg", "target.svg", "zhost: cannot render SVG: "},
};

// A kind of target: how to make it at `path` (false: not possible here, the row is skipped),
// the file that a written target changes (the link's target for a link), and, for a refused
// target, the words of the message after the path.
struct TargetKind {
  const char* kind;
  std::function<bool(const zktest::TempDir& dir, const std::string& path)> make;
  const char* writtenFile;  // relative to the folder; "" for the target itself
  const char* refusal;      // nullptr: the target is written
};

void MakeFile(const std::string& path, mode_t mode) {
  zktest::WriteFileBytes(path, "old contents\n");
  ::chmod(path.c_str(), mode);
}

const TargetKind kTargets[] = {
    {"regular file", [](const zktest::TempDir&, const std::string& p) { return MakeFile(p, 0640), true; }, "", nullptr},
    {"new name", [](const zktest::TempDir&, const std::string&) { return true; }, "", nullptr},
    {"link to a file",
     [](const zktest::TempDir& d, const std::string& p) {
       MakeFile(d.file("real"), 0600);
       return ::symlink("real", p.c_str()) == 0;
     },
     "real", nullptr},
    {"link to a new name",
     [](const zktest::TempDir&, const std::string& p) { return ::symlink("created", p.c_str()) == 0; }, "created",
     nullptr},
    {"read-only file", [](const zktest::TempDir&, const std::string& p) { return MakeFile(p, 0444), true; }, "",
     " is read-only; nothing was written"},
    {"link to a read-only file",
     [](const zktest::TempDir& d, const std::string& p) {
       MakeFile(d.file("real"), 0444);
       return ::symlink("real", p.c_str()) == 0;
     },
     "", " is read-only; nothing was written"},
    {"folder", [](const zktest::TempDir&, const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }, "",
     " is a folder, not a regular file; nothing was written"},
    {"FIFO", [](const zktest::TempDir&, const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "",
     " is a FIFO (named pipe), not a regular file; nothing was written"},
    // A null device of the test's own (only where mknod is permitted, as root).
    {"device",
     [](const zktest::TempDir&, const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
     "", " is a device, not a regular file; nothing was written"},
};

TEST(OutputTargets, EveryWriterKeepsToOneRuleForEveryKindOfTarget) {
  for (const Writer& writer : kWriters) {
    for (const TargetKind& target : kTargets) {
      SCOPED_TRACE(std::string(writer.option) + " onto a " + target.kind);
      zktest::TempDir dir;
      const std::string path = dir.file(writer.name);
      if (!target.make(dir, path)) {
        std::printf("[ skipped ] %s onto a %s: cannot be made here\n", writer.option, target.kind);
        continue;
      }
      const std::string written = *target.writtenFile ? dir.file(target.writtenFile) : path;
      const Snapshot before = Take(path), writtenBefore = Take(written);
      auto r = zktest::RunZhost({"--no-modules", writer.option, path}, "LINE\n0,0\n10,5\n\n");
      const Snapshot after = Take(path);
      if (target.refusal) {
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(Has(r.err, writer.failure + path + target.refusal)) << r.err;
        EXPECT_TRUE(after == before) << Describe(before) << " became " << Describe(after);
        EXPECT_TRUE(Take(written) == writtenBefore);
      } else {
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        const Snapshot result = Take(written);
        EXPECT_TRUE(S_ISREG(result.mode)) << Describe(result);
        EXPECT_TRUE(Has(result.bytes, "LINE") || Has(result.bytes, "<polyline"))
            << "the drawing was written";
        if (writtenBefore.exists) {
          EXPECT_EQ(result.mode, writtenBefore.mode) << "the permissions stay";
        }
        if (!before.linkTo.empty()) {
          EXPECT_TRUE(after == before) << "the link stays a link to the same name";
        }
      }
      EXPECT_EQ(HiddenFiles(dir.path()), "") << "no temporary file is left";
    }
  }
}

TEST(OutputTargets, AMissingFolderIsNamedInWords) {
  zktest::TempDir dir;
  for (const Writer& writer : kWriters) {
    const std::string path = dir.file(std::string("no/such/") + writer.name);
    auto r = zktest::RunZhost({"--no-modules", writer.option, path});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(Has(r.err, writer.failure + path + ": the folder does not exist; nothing was written")) << r.err;
    EXPECT_FALSE(Has(r.err, "(error")) << r.err;
  }
}

// A disk that fills up during the write: every writer says so, and the old files, the INI file's
// entries among them, are left as they were. The small disk is a file system in memory, mounted
// in a mount namespace of this test program's own (skipped where that is not permitted).
TEST(OutputTargets, AFullDiskLeavesEveryOldFileAsItWas) {
  zktest::TempDir dir;
  const std::string disk = dir.file("disk");
  ASSERT_EQ(::mkdir(disk.c_str(), 0755), 0);
  if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no file system of the test's own can be mounted here";
  const std::string old = "old contents\n", ini = disk + "/settings.ini", iniText = "[A]\r\nkept=1\r\n";
  for (const Writer& writer : kWriters) zktest::WriteFileBytes(disk + "/" + writer.name, old);
  zktest::WriteFileBytes(ini, iniText);
  {
    FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
    ASSERT_TRUE(filler);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.option);
    const std::string path = disk + "/" + writer.name;
    auto r = zktest::RunZhost({"--no-modules", writer.option, path}, "LINE\n0,0\n10,5\n\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(Has(r.err, writer.failure + path + ": the disk is full; nothing was written")) << r.err;
    EXPECT_EQ(zktest::ReadFileBytes(path), old);
  }
  const std::wstring wide = zhost::FromUtf8(ini), big(200000, L'v');
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"big", big.c_str(), wide.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(zktest::ReadFileBytes(ini), iniText);
  EXPECT_EQ(HiddenFiles(disk), "") << "no temporary file is left";
  ::umount2(disk.c_str(), MNT_DETACH);
}

}  // namespace
