// Running the zhost program of the build as a child process, and writing scripts for it.
#pragma once

#include <string>
#include <vector>

namespace zktest {

struct ZhostResult {
  int exitCode = -1;  // the exit status, or 128 + signal number when a signal ended it
  std::string out;    // standard output (the transcript unless --quiet)
  std::string err;    // standard error
};

// Runs ZK_BIN_DIR "/zhost" with the arguments (no shell: any characters are fine), feeding
// stdinText to its standard input.
ZhostResult RunZhost(const std::vector<std::string>& args, const std::string& stdinText = "");

// Starts one zhost for each argument list at once, each fed stdinText, and waits for all.
std::vector<ZhostResult> RunZhostTogether(const std::vector<std::vector<std::string>>& argsEach,
                                          const std::string& stdinText = "");

// Writes the lines (each ended by "\n", UTF-8) to the file at path; returns the path.
std::string WriteScript(const std::string& path, const std::vector<std::string>& lines);

// A zhost run with the add-on alone (Korvex.arx of the build) on the script `lines`, written to
// folder/run.scr, with folder/appdata as the application-data folder; extra options go first.
ZhostResult RunAddOnScript(const std::string& folder, const std::vector<std::string>& lines,
                           const std::vector<std::string>& options = {});
// The add-on's main INI file in that application-data folder.
std::string AddOnIniPath(const std::string& folder);

// How often `part` occurs in `text` (a transcript), occurrences not overlapping.
size_t CountOf(const std::string& text, const std::string& part);

}  // namespace zktest
