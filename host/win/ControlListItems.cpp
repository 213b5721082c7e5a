// The shared item list of combo boxes and list boxes.
#include "host/win/ControlListItems.h"

#include <algorithm>
#include <cwchar>

#include "host/win/TextCase.h"

namespace zhost {

namespace {

// An empty prefix fits any text, so a non-exact find with empty text returns the first item it
// checks.
bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

int ControlListItems::add(const std::wstring& text, bool sorted) {
  size_t at = items_.size();
  if (sorted) {
    at = 0;
    while (at < items_.size() && CompareNoCase(items_[at].text, text) <= 0) ++at;
  }
  ListItem item;
  item.text = text;
  items_.insert(items_.begin() + static_cast<long>(at), item);
  return static_cast<int>(at);
}

int ControlListItems::insert(int index, const std::wstring& text) {
  if (index < -1 || index > count()) return -1;
  ListItem item;
  item.text = text;
  // Both -1 and count() append at the end.
  size_t at = index < 0 ? items_.size() : static_cast<size_t>(index);
  items_.insert(items_.begin() + static_cast<long>(at), item);
  return static_cast<int>(at);
}

bool ControlListItems::remove(int index) {
  if (!valid(index)) return false;
  items_.erase(items_.begin() + index);
  return true;
}

int ControlListItems::find(int start, const std::wstring& text, bool exact) const {
  int n = count();
  if (n == 0) return -1;
  // A start outside the list begins at item 0; otherwise the search wraps, so with 4 items and
  // start 2 it checks 3, 0, 1, then 2 last.
  int first = valid(start) ? start + 1 : 0;
  for (int k = 0; k < n; ++k) {
    int i = (first + k) % n;
    const std::wstring& item = items_[static_cast<size_t>(i)].text;
    if (exact ? EqualsNoCase(item, text) : StartsWithNoCase(item, text)) return i;
  }
  return -1;
}

int CopyTextTo(const std::wstring& text, wchar_t* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  // With capacity 1 only the NUL is written and 0 returned.
  size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
  text.copy(buffer, n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

LRESULT CopyItemText(const std::wstring& text, LPARAM buffer) {
  wchar_t* out = reinterpret_cast<wchar_t*>(buffer);
  if (out) {
    // Writes the text and its NUL, size() + 1 characters in all.
    std::wmemcpy(out, text.c_str(), text.size());
    out[text.size()] = 0;
  }
  return static_cast<LRESULT>(text.size());
}

}  // namespace zhost
