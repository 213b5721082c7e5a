// zhost: the CAD host program.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "host/shell/Shell.h"

int main(int argc, char** argv) {
  // Wide characters are classified and case-folded as Unicode says, whatever locale the program
  // was started in: comparisons without case (layer names, find and replace) fold "Ü" to "ü" as
  // they fold "U" to "u". Only the character classes change; numbers keep the C formats.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::vector<std::string> args(argv + 1, argv + argc);
  return zhost::RunShell(args, std::cin);
}
