// Files and folders on top of POSIX, with Windows results and error codes.
#include "host/win/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "host/win/TextConv.h"

namespace {

std::mutex gAppDataMutex;
std::wstring gAppDataFolder;  // empty: not set, use the environment

bool StatPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

bool IsDirectory(const std::string& path) {
  struct stat st;
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// ERROR_PATH_NOT_FOUND when the folder of `path` is missing, else the error of `error`.
DWORD WriteError(const std::string& path, int error) {
  if (error == ENOENT || error == ENOTDIR) return IsDirectory(FolderOf(path)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  return zhost::ErrorFromErrno(error);
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::string HomeFolder() { return EnvOr("HOME", "/tmp"); }

// Creates the folder and its missing parents.
bool CreateFolders(const std::string& path) {
  if (path.empty() || IsDirectory(path)) return true;
  std::string parent = FolderOf(path);
  if (parent != path && !CreateFolders(parent)) return false;
  return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && IsDirectory(path));
}

HRESULT CopyFolderPath(const std::string& folder, LPWSTR path) {
  std::wstring w = zhost::FromUtf8(folder);
  if (w.size() >= MAX_PATH) {
    path[0] = 0;
    return E_FAIL;
  }
  std::wmemcpy(path, w.c_str(), w.size() + 1);
  return S_OK;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A write's failure in words, with the path: "<path>: the disk is full; nothing was written".
bool FailWrite(const std::string& path, DWORD code, DWORD* error, std::wstring* why,
               const std::wstring& reason = std::wstring()) {
  if (error) *error = code;
  if (why) {
    std::wstring p = zhost::FromUtf8(path);
    *why = (reason.empty() ? p + L": " + zhost::DescribeError(code) : p + L" " + reason) + L"; nothing was written";
  }
  return false;
}

// The kind of a file that is no regular file, in words ("a device" ...).
const wchar_t* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return L"a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return L"a device";
  if (S_ISFIFO(mode)) return L"a FIFO (named pipe)";
  if (S_ISSOCK(mode)) return L"a socket";
  return L"not a file";
}

// Where a write of a path lands: symbolic links followed (also to a name that does not exist
// yet), and what is there now.
struct WriteTarget {
  std::string given;  // the path as the caller named it, for messages
  std::string path;
  bool exists = false;
  struct stat st {};
};

// The one rule for every writer: a regular file that is not read-only, or a new name in an
// existing folder; a link is followed.
bool ResolveWriteTarget(const std::string& fsPath, WriteTarget& target, DWORD* error, std::wstring* why) {
  target.given = target.path = fsPath;
  if (fsPath.empty() || fsPath.back() == '/') return FailWrite(fsPath, ERROR_INVALID_NAME, error, why);
  for (int depth = 0;; ++depth) {
    if (::lstat(target.path.c_str(), &target.st) != 0) {
      if (errno != ENOENT) return FailWrite(fsPath, WriteError(target.path, errno), error, why);
      target.exists = false;
      break;
    }
    target.exists = true;
    if (!S_ISLNK(target.st.st_mode)) break;
    if (depth == 40) return FailWrite(fsPath, ERROR_INVALID_NAME, error, why, L"is a loop of symbolic links");
    char link[PATH_MAX];
    ssize_t n = ::readlink(target.path.c_str(), link, sizeof link - 1);
    if (n < 0) return FailWrite(fsPath, zhost::ErrorFromErrno(errno), error, why);
    std::string to(link, static_cast<size_t>(n));
    target.path = !to.empty() && to[0] == '/' ? to : FolderOf(target.path) + "/" + to;
  }
  if (target.exists && !S_ISREG(target.st.st_mode))
    return FailWrite(fsPath, ERROR_ACCESS_DENIED, error, why, std::wstring(L"is ") + KindOf(target.st.st_mode) + L", not a regular file");
  if (target.exists && !(target.st.st_mode & S_IWUSR))
    return FailWrite(fsPath, ERROR_ACCESS_DENIED, error, why, L"is read-only");
  if (!IsDirectory(FolderOf(target.path))) return FailWrite(fsPath, ERROR_PATH_NOT_FOUND, error, why);
  return true;
}

// Writes the bytes to a temporary file beside the resolved target and renames it over it.
bool ReplaceFile(const WriteTarget& target, const std::string& bytes, DWORD* error, std::wstring* why) {
  static std::atomic<unsigned> counter{0};
  std::string folder = FolderOf(target.path);
  std::string base = target.path.substr(target.path.find_last_of('/') + 1);
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder + "/." + base + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return FailWrite(target.given, WriteError(temp, errno), error, why);
  }
  if (fd < 0) return FailWrite(target.given, ERROR_ALREADY_EXISTS, error, why);
  bool ok = WriteAll(fd, bytes);
  int writeErrno = errno;
  if (ok && target.exists) {
    ::fchmod(fd, target.st.st_mode & 07777);
    // Only root can give the file its owner back; for anyone else the owner is the same already.
    [[maybe_unused]] int owner = ::fchown(fd, target.st.st_uid, target.st.st_gid);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    writeErrno = errno;
  }
  if (ok && ::rename(temp.c_str(), target.path.c_str()) != 0) {
    ok = false;
    writeErrno = errno;
  }
  if (ok) return true;
  ::unlink(temp.c_str());
  return FailWrite(target.given, zhost::ErrorFromErrno(writeErrno ? writeErrno : EIO), error, why);
}

// An exclusive lock on a folder, held while the object lives. The folder itself is locked, not
// a lock file beside the target, so nothing is left behind and a rename inside it keeps the lock.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

// The C library's mode for a Windows _wfopen mode: "t", "N", "S", "R", "T", "D" and the
// ", ccs=..." encoding part have no meaning here.
std::string FopenMode(const wchar_t* mode) {
  std::string out;
  for (const wchar_t* p = mode; *p && *p != L','; ++p)
    if (std::wcschr(L"rwa+bx", *p)) out += static_cast<char>(*p);
  return out;
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string p = zhost::ToFsPath(path);
  struct stat st;
  if (!StatPath(p, st)) {
    SetLastError(WriteError(p, errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  std::string p = WithoutTrailingSlashes(zhost::ToFsPath(path));
  if (::mkdir(p.c_str(), 0777) == 0) return TRUE;
  int e = errno;
  if (e == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  return Fail(e == ENOENT || e == ENOTDIR ? ERROR_PATH_NOT_FOUND : zhost::ErrorFromErrno(e));
}

BOOL RemoveDirectoryW(LPCWSTR path) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  std::string p = WithoutTrailingSlashes(zhost::ToFsPath(path));
  if (::rmdir(p.c_str()) == 0) return TRUE;
  int e = errno;
  if (e == ENOTDIR) return Fail(ERROR_DIRECTORY);
  return Fail(e == EEXIST ? ERROR_DIR_NOT_EMPTY : zhost::ErrorFromErrno(e));
}

BOOL DeleteFileW(LPCWSTR path) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  std::string p = zhost::ToFsPath(path);
  struct stat st;
  if (::lstat(p.c_str(), &st) != 0) return Fail(WriteError(p, errno));
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))) return Fail(ERROR_ACCESS_DENIED);
  if (::unlink(p.c_str()) != 0) return Fail(zhost::ErrorFromErrno(errno));
  return TRUE;
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) {
  if (!existing || !target) return Fail(ERROR_INVALID_PARAMETER);
  std::string from = zhost::ToFsPath(existing), to = zhost::ToFsPath(target);
  struct stat src;
  if (!StatPath(from, src)) return Fail(WriteError(from, errno));
  if (S_ISDIR(src.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  struct stat dst;
  bool targetExists = StatPath(to, dst);
  if (targetExists && failIfExists) return Fail(ERROR_FILE_EXISTS);
  if (targetExists && (S_ISDIR(dst.st_mode) || src.st_ino == dst.st_ino)) return Fail(ERROR_ACCESS_DENIED);
  std::string bytes;
  DWORD error = 0;
  if (!zhost::ReadWholeFile(from, bytes, &error)) return Fail(error);
  if (!zhost::WriteFileAtomically(to, bytes, &error)) return Fail(error);
  ::chmod(to.c_str(), src.st_mode & 07777);
  return TRUE;
}

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR target, DWORD flags) {
  if (!existing || !target) return Fail(ERROR_INVALID_PARAMETER);
  if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) return Fail(ERROR_NOT_SUPPORTED);
  std::string from = zhost::ToFsPath(existing), to = zhost::ToFsPath(target);
  struct stat src;
  if (::lstat(from.c_str(), &src) != 0) return Fail(WriteError(from, errno));
  struct stat dst;
  if (::lstat(to.c_str(), &dst) == 0) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
    if (S_ISDIR(dst.st_mode) || (S_ISREG(dst.st_mode) && !(dst.st_mode & S_IWUSR))) return Fail(ERROR_ACCESS_DENIED);
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return TRUE;
  int e = errno;
  if (e != EXDEV || !(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(src.st_mode)) return Fail(WriteError(to, e));
  if (!CopyFileW(existing, target, FALSE)) return FALSE;
  ::unlink(from.c_str());
  return TRUE;
}

BOOL MoveFileW(LPCWSTR existing, LPCWSTR target) { return MoveFileExW(existing, target, MOVEFILE_COPY_ALLOWED); }

BOOL PathFileExistsW(LPCWSTR path) {
  if (!path || !*path) return FALSE;
  struct stat st;
  return StatPath(zhost::ToFsPath(path), st) ? TRUE : FALSE;
}

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
  std::string folder = EnvOr("TMPDIR", "/tmp");
  if (folder.back() != '/') folder += '/';
  std::wstring w = zhost::FromUtf8(folder);
  DWORD needed = static_cast<DWORD>(w.size() + 1);
  if (!buffer || bufferLength < needed) {
    if (buffer && bufferLength > 0) buffer[0] = 0;
    return needed;
  }
  std::wmemcpy(buffer, w.c_str(), needed);
  return needed - 1;
}

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
  if (!path) return E_INVALIDARG;
  path[0] = 0;
  std::string dir;
  switch (folder & ~CSIDL_FLAG_MASK) {
    case CSIDL_APPDATA: dir = zhost::ToFsPath(zhost::AppDataFolder()); break;
    case CSIDL_LOCAL_APPDATA: dir = zhost::ToFsPath(zhost::AppDataFolder()) + "/Local"; break;
    case CSIDL_PERSONAL: dir = WithoutTrailingSlashes(HomeFolder()); break;
    default: return E_INVALIDARG;
  }
  if ((folder & CSIDL_FLAG_CREATE) && !CreateFolders(dir)) return E_FAIL;
  if (!IsDirectory(dir)) return E_FAIL;
  return CopyFolderPath(dir, path);
}

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  if (!path || !mode) {
    errno = EINVAL;
    return nullptr;
  }
  std::string m = FopenMode(mode);
  if (m.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  // Writers that change a file in place still keep to the one rule for targets.
  DWORD error = 0;
  if (m.find_first_of("wa+") != std::string::npos && !zhost::IsWritableTarget(zhost::ToFsPath(path), &error)) {
    errno = error == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
    return nullptr;
  }
  return std::fopen(zhost::ToFsPath(path).c_str(), m.c_str());
}

int _waccess(const wchar_t* path, int mode) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  std::string p = zhost::ToFsPath(path);
  struct stat st;
  if (!StatPath(p, st)) return -1;
  if ((mode & 2) && !(st.st_mode & S_IWUSR)) {
    errno = EACCES;
    return -1;
  }
  return 0;
}

int _wremove(const wchar_t* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  if (DeleteFileW(path)) return 0;
  errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : ENOENT;
  return -1;
}

int _wrename(const wchar_t* oldName, const wchar_t* newName) {
  if (!oldName || !newName) {
    errno = EINVAL;
    return -1;
  }
  std::string to = zhost::ToFsPath(newName);
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EACCES;
    return -1;
  }
  return std::rename(zhost::ToFsPath(oldName).c_str(), to.c_str());
}

int _wmkdir(const wchar_t* path) { return path ? ::mkdir(zhost::ToFsPath(path).c_str(), 0777) : (errno = EINVAL, -1); }
int _wrmdir(const wchar_t* path) { return path ? ::rmdir(zhost::ToFsPath(path).c_str()) : (errno = EINVAL, -1); }
int _wunlink(const wchar_t* path) { return _wremove(path); }

namespace zhost {

void SetAppDataFolder(const std::wstring& folder) {
  std::lock_guard<std::mutex> lock(gAppDataMutex);
  gAppDataFolder = FromUtf8(WithoutTrailingSlashes(ToFsPath(folder)));
}

std::wstring AppDataFolder() {
  {
    std::lock_guard<std::mutex> lock(gAppDataMutex);
    if (!gAppDataFolder.empty()) return gAppDataFolder;
  }
  std::string folder = EnvOr("APPDATA", "");
  if (folder.empty()) folder = HomeFolder() + "/.local/share/zhost/AppData";
  return FromUtf8(WithoutTrailingSlashes(ToFsPath(FromUtf8(folder))));
}

void FileBytes::resize(size_t size) {
  if (size > capacity_) {
    // A first size exactly; a file that grows while it is read, by half again each time.
    const size_t capacity = std::max(size, capacity_ + capacity_ / 2);
    std::unique_ptr<char[]> more(new char[capacity]);
    if (size_) std::memcpy(more.get(), data_.get(), size_);
    data_ = std::move(more);
    capacity_ = capacity;
  }
  size_ = size;
}

namespace {

// ReadWholeFile into a std::string or FileBytes.
template <class Bytes>
bool ReadWholeFileInto(const std::string& fsPath, Bytes& bytes, DWORD* error) {
  bytes.clear();
  // Non-blocking, so that opening a FIFO with no writer returns at once; it is refused below.
  int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = WriteError(fsPath, errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = ERROR_ACCESS_DENIED;
    return false;
  }
  // Read straight into a buffer of the file's size (one more byte to see the end in the same
  // call); a file that grows meanwhile is read to its end all the same.
  size_t used = 0;
  bytes.resize(static_cast<size_t>(st.st_size) + 1);
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() + 65536);
    ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = ERROR_READ_FAULT;
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  ::close(fd);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& fsPath, std::string& bytes, DWORD* error) {
  return ReadWholeFileInto(fsPath, bytes, error);
}

bool ReadWholeFile(const std::string& fsPath, FileBytes& bytes, DWORD* error) {
  return ReadWholeFileInto(fsPath, bytes, error);
}

bool IsReadOnlyFile(const std::string& fsPath) {
  struct stat st;
  return StatPath(fsPath, st) && !(st.st_mode & S_IWUSR);
}

bool LockedByAnother(int fd, bool forWriting) {
  if (::flock(fd, (forWriting ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  ::flock(fd, LOCK_UN);
  return false;
}

bool IsWritableTarget(const std::string& fsPath, DWORD* error, std::wstring* why) {
  WriteTarget target;
  return ResolveWriteTarget(fsPath, target, error, why);
}

bool WriteFileAtomically(const std::string& fsPath, const std::string& bytes, DWORD* error, std::wstring* why) {
  WriteTarget target;
  return ResolveWriteTarget(fsPath, target, error, why) && ReplaceFile(target, bytes, error, why);
}

bool UpdateFileLocked(const std::string& fsPath,
                      const std::function<bool(const std::string* current, std::string& bytes)>& edit, DWORD* error,
                      std::wstring* why) {
  WriteTarget target;
  if (!ResolveWriteTarget(fsPath, target, error, why)) return false;
  FolderLock lock(FolderOf(target.path));
  if (!lock.held()) return FailWrite(fsPath, ErrorFromErrno(lock.error()), error, why);
  // The checks again under the lock: another process may have replaced the file meanwhile.
  if (!ResolveWriteTarget(fsPath, target, error, why)) return false;
  std::string current;
  DWORD readError = ERROR_SUCCESS;
  bool exists = target.exists;
  if (exists && !ReadWholeFile(target.path, current, &readError)) return FailWrite(fsPath, readError, error, why);
  std::string bytes;
  if (!edit(exists ? &current : nullptr, bytes)) return true;
  return ReplaceFile(target, bytes, error, why);
}

}  // namespace zhost
