// The command line: printing to the transcript, posting input and re-issuing the prompt, and the
// host program's main window and resources as module code asks for them.
#pragma once

#include <string>

#include "host/rx/ads.h"
#include "host/win/WinTypes.h"

// printf-style output to the command line (Windows wide convention: %s takes a wide string).
// Returns the number of characters written.
int acutPrintf(const ACHAR* format, ...);
// Shows the "Command:" prompt again once the host is back at the command prompt.
int acedPostCommandPrompt();
// Queues input for the command processor, taken before the next script line: text up to a
// newline or blank is one input, ESC (\x1b) cancels what runs.
int acedPostCommand(const ACHAR* text);
// Runs a command and its answers synchronously: pairs of a type and a value (RTSTR text, RTREAL
// double, RTSHORT / RTLONG int, RTPOINT / RT3DPOINT ads_point), ended by RTNONE; the first is
// the command's name. PAUSE as an answer lets the user (the script) give that one. RTNORM when
// the command ran, RTERROR for an unknown command or a type it cannot take.
int acedCommandS(int rtype, ...);
#define PAUSE L"\\"
HINSTANCE acedGetAcadResourceInstance();
HWND adsw_acadMainWnd();

namespace zhost {
// Prints a prompt at the start of a line.
void PrintPrompt(const std::wstring& prompt);
// Prints text at the start of a line (a new line is started when the transcript has none).
void PrintLine(const std::wstring& text);
// Output of modules and LISP: after an echoed input the user's Enter has ended the line, so
// text that does not start a line itself starts on the next one.
void WriteText(const std::wstring& text);
// Called after an input was echoed.
void MarkInputEchoed();
// A typed answer without the blanks around it and without one pair of enclosing double quotes
// (a file name with blanks in it is typed in quotes).
std::wstring TrimAnswer(const std::wstring& answer);
}  // namespace zhost
