// zhost as a child process with its three standard streams on pipes.
#include "tests/support/ZhostRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <thread>

namespace zktest {

namespace {

// Setting fd to -1 makes a closed slot drop out of the poll set, and a second Close does nothing.
void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

// exitCode stays -1 when the pipes or the fork fail.
ZhostResult RunZhost(const std::vector<std::string>& args, const std::string& stdinText) {
  ZhostResult result;
  int in[2], out[2], err[2];
  // Close-on-exec, so that a zhost started at the same time by another thread holds none of them.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return result;
  std::string program = ZK_BIN_DIR "/zhost";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // argv ends in a null pointer. Its entries point into program and args, which live until execv
  // in the child.
  argv.push_back(nullptr);

  // In the child, dup2 puts the pipe ends on 0, 1 and 2. The copies do not carry close-on-exec, so
  // they survive execv, while the six originals are closed. Code 127 reports a failed execv. The
  // parent closes the child's ends so that its reads see end of file once the child exits.
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (pid < 0) {
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    return result;
  }
  // Feed standard input while reading both outputs, so no pipe fills up and blocks the child.
  ::signal(SIGPIPE, SIG_IGN);
  // Slot 0 is the write end of standard input, and slots 1 and 2 are the read ends of output and
  // error. A slot of -1 is finished, and the loop ends when all three are.
  int fds[3] = {in[1], out[0], err[0]};
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  size_t written = 0;
  // Empty input is closed at once, so the child sees end of file at its first read.
  if (stdinText.empty()) Close(fds[0]);
  while (fds[0] >= 0 || fds[1] >= 0 || fds[2] >= 0) {
    pollfd p[3];
    int n = 0;
    int index[3];
    // The poll set is rebuilt each round from the open slots, and index maps each entry back to
    // its slot.
    if (fds[0] >= 0) { p[n] = {fds[0], POLLOUT, 0}; index[n++] = 0; }
    if (fds[1] >= 0) { p[n] = {fds[1], POLLIN, 0}; index[n++] = 1; }
    if (fds[2] >= 0) { p[n] = {fds[2], POLLIN, 0}; index[n++] = 2; }
    // The wait has no timeout. An interrupted poll is retried, and any other error ends the loop.
    if (::poll(p, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; ++i) {
      if (!p[i].revents) continue;
      int which = index[i];
      if (which == 0) {
        // The write is non-blocking, so it takes only what the pipe holds. A partial write moves
        // `written` on, and the rest goes in later rounds.
        ssize_t w = ::write(fds[0], stdinText.data() + written, stdinText.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        // EAGAIN means the pipe is full, so the write is tried again. Any other error, such as a
        // child that stopped reading, gives up on the input.
        if (w < 0 && errno != EAGAIN) Close(fds[0]);
        // Once all the text is written, closing the pipe gives the child end of file.
        if (written >= stdinText.size()) Close(fds[0]);
        continue;
      }
      char buf[4096];
      // A read of 0 is end of file. An error other than EINTR also closes the slot.
      ssize_t r = ::read(fds[which], buf, sizeof buf);
      if (r > 0) {
        (which == 1 ? result.out : result.err).append(buf, static_cast<size_t>(r));
      } else if (r == 0 || errno != EINTR) {
        Close(fds[which]);
      }
    }
  }
  int status = 0;
  // waitpid is retried only when a signal interrupts it.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A signal maps to 128 plus its number, so a child killed by signal 9 gives 137. If neither
  // macro holds, exitCode stays -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
  return result;
}

std::vector<ZhostResult> RunZhostTogether(const std::vector<std::vector<std::string>>& argsEach,
                                          const std::string& stdinText) {
  // The vector is sized before the threads start, and each thread writes only its own element. The
  // join below comes before the vector is returned.
  std::vector<ZhostResult> results(argsEach.size());
  std::vector<std::thread> runs;
  for (size_t i = 0; i < argsEach.size(); ++i)
    runs.emplace_back([&, i] { results[i] = RunZhost(argsEach[i], stdinText); });
  for (auto& run : runs) run.join();
  return results;
}

std::string WriteScript(const std::string& path, const std::vector<std::string>& lines) {
  // Binary mode keeps each "\n" as a single byte. Failures to write are not reported, and the path
  // comes back regardless.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) file << line << "\n";
  return path;
}

ZhostResult RunAddOnScript(const std::string& folder, const std::vector<std::string>& lines,
                           const std::vector<std::string>& options) {
  std::vector<std::string> args = options;
  // The script path comes last, after the options, --appdata and --module. No standard input is
  // fed.
  for (const std::string& a : {std::string("--appdata"), folder + "/appdata", std::string("--module"),
                               std::string(ZK_BIN_DIR "/Korvex.arx"), WriteScript(folder + "/run.scr", lines)})
    args.push_back(a);
  return RunZhost(args);
}

std::string AddOnIniPath(const std::string& folder) { return folder + "/appdata/quillbar/zenkora/Zenkora.ini"; }

size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes after the end of each match, so "aa" counts 2 in "aaaa", not 3.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace zktest
