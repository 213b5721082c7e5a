// Message boxes written to the transcript and answered from the script's queued answers.
#include "host/mfc/MessageBox.h"

#include <string>
#include <vector>

#include "host/mfc/CString.h"
#include "host/win/Console.h"
#include "host/win/TextCase.h"
#include "host/win/UserInterface.h"

namespace {

// A button as the caller sees it: `id` is what MessageBoxW returns, and `name` is both the word
// shown in the transcript and the word a queued or typed answer must match, ignoring case.
struct Button {
  int id;
  const wchar_t* name;
};

// Buttons come in the order Windows shows them, and the default-button index counts into this
// order. Type bits outside the listed groups give a single "ok" button.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, L"ok"}, {IDCANCEL, L"cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, L"abort"}, {IDRETRY, L"retry"}, {IDIGNORE, L"ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, L"yes"}, {IDNO, L"no"}, {IDCANCEL, L"cancel"}};
    case MB_YESNO: return {{IDYES, L"yes"}, {IDNO, L"no"}};
    case MB_RETRYCANCEL: return {{IDRETRY, L"retry"}, {IDCANCEL, L"cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, L"cancel"}, {IDTRYAGAIN, L"tryagain"}, {IDCONTINUE, L"continue"}};
    default: return {{IDOK, L"ok"}};
  }
}

const wchar_t* IconName(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONINFORMATION: return L"information";
    case MB_ICONWARNING: return L"warning";
    case MB_ICONERROR: return L"error";
    case MB_ICONQUESTION: return L"question";
    default: return L"none";
  }
}

// Strips spaces, tabs, CR and LF at both ends, so L"  yes\r\n" becomes L"yes". An all-blank answer
// becomes empty and matches no button.
std::wstring Trimmed(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return std::wstring();
  return s.substr(b, s.find_last_not_of(L" \t\r\n") - b + 1);
}

// The box on the running user interface, for an answer no script queued.
bool AskUser(const std::wstring& title, LPCWSTR text, UINT type, const std::vector<Button>& buttons, size_t def,
             std::wstring& answer) {
  zhost::MessageBoxView view;
  view.caption = title;
  view.text = text ? text : L"";
  view.icon = IconName(type);
  for (const Button& b : buttons) view.buttons.push_back(b.name);
  view.defaultButton = def;
  return zhost::CurrentUserInterface().askMessageBox(view, answer);
}

}  // namespace

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  std::vector<Button> buttons = ButtonsOf(type);
  // The MB_DEFBUTTONn bits become a zero-based index: MB_DEFBUTTON2 (0x100) gives 1. An index past
  // the buttons falls back to the first one, so MB_OK with MB_DEFBUTTON3 gives 2, then 0.
  size_t def = (type & MB_DEFMASK) >> 8;
  if (def >= buttons.size()) def = 0;
  std::wstring title = caption ? caption : L"Error";
  std::wstring list;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (i) list += L'/';
    list += buttons[i].name;
    if (i == def) list += L'*';
  }
  zhost::Console& console = zhost::Console::instance();
  console.print(L"\n[" + title + L"] (" + IconName(type) + L") " + (text ? text : L"") + L"\n");

  size_t chosen = def;
  bool answered = false;
  std::wstring answer;
  // A queued "messagebox" answer is taken first, and the user interface is asked only when none is
  // queued. When neither gives an answer, the default is chosen without a refusal line.
  if (console.takeAnswer(L"messagebox", answer) || AskUser(title, text, type, buttons, def, answer)) {
    std::wstring wanted = Trimmed(answer);
    for (size_t i = 0; i < buttons.size() && !answered; ++i)
      if (zhost::EqualsNoCase(wanted, buttons[i].name)) {
        chosen = i;
        answered = true;
      }
    // An answer that names no button keeps the default, and the raw, untrimmed text is echoed.
    if (!answered) console.print(L"[" + title + L"] answer \"" + answer + L"\" refused: not one of " + list + L"\n");
  }
  console.print(L"[" + title + L"] " + list + L" -> " + buttons[chosen].name + (answered ? L"" : L" (default)") + L"\n");
  return buttons[chosen].id;
}

// Every AfxMessageBox box is titled "zhost", whatever the caller's application is.
int AfxMessageBox(LPCWSTR text, UINT type, UINT) { return MessageBoxW(nullptr, text, L"zhost", type); }

int AfxMessageBox(UINT promptId, UINT type, UINT) {
  CString text;
  // A missing string resource still shows a box, with text naming the id.
  if (!text.LoadString(promptId)) text.Format(L"(missing string resource %u)", promptId);
  return AfxMessageBox(text, type);
}
