// The per-thread last-error code, the errno translation and the words for each code.
#include "host/win/LastError.h"

#include <cerrno>
#include <string>

namespace {
// Each thread has its own code, ERROR_SUCCESS until that thread sets one, so one thread's failure
// cannot overwrite another's.
thread_local DWORD tLastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return tLastError; }
void SetLastError(DWORD error) { tLastError = error; }

namespace zhost {

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    // ENOTDIR means a component of the path is not a folder, so it reads as a missing folder
    // rather than a missing file.
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    // A folder opened as a file (EISDIR) is reported like a permission failure.
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
    // ETXTBSY, a running program's file opened for writing, counts as a file in use.
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EIO: return ERROR_GEN_FAILURE;
    // Any errno not listed becomes ERROR_GEN_FAILURE, whose words are "an input/output error
    // occurred".
    default: return ERROR_GEN_FAILURE;
  }
}

std::wstring DescribeError(DWORD error) {
  // Codes with the same meaning share words: ERROR_DISK_FULL and ERROR_HANDLE_DISK_FULL both read
  // "the disk is full".
  switch (error) {
    case ERROR_SUCCESS: return L"no error";
    case ERROR_FILE_NOT_FOUND: return L"the file does not exist";
    case ERROR_PATH_NOT_FOUND: return L"the folder does not exist";
    case ERROR_TOO_MANY_OPEN_FILES: return L"too many files are open";
    case ERROR_ACCESS_DENIED: return L"permission denied";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return L"not enough memory";
    case ERROR_INVALID_DATA: return L"the data is invalid";
    case ERROR_NOT_SAME_DEVICE: return L"it cannot be moved to another file system";
    case ERROR_WRITE_PROTECT: return L"the file system is read-only";
    case ERROR_WRITE_FAULT: return L"the file could not be written";
    case ERROR_READ_FAULT: return L"the file could not be read";
    case ERROR_GEN_FAILURE: return L"an input/output error occurred";
    case ERROR_SHARING_VIOLATION: return L"the file is in use";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return L"the disk is full";
    case ERROR_NOT_SUPPORTED: return L"the operation is not supported";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return L"the file already exists";
    case ERROR_INVALID_PARAMETER: return L"an argument is invalid";
    case ERROR_INVALID_NAME: return L"the name is invalid";
    case ERROR_FILENAME_EXCED_RANGE: return L"the name is too long";
    case ERROR_DIR_NOT_EMPTY: return L"the folder is not empty";
    case ERROR_DIRECTORY: return L"it is not a folder";
    // A code without words, such as ERROR_CANCELLED (1223), gives "system error 1223".
    default: return L"system error " + std::to_wstring(error);
  }
}

}  // namespace zhost
