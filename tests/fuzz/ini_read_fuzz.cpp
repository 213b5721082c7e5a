// Fuzz target of the INI reader: the input is read as an INI file in the encoding its first
// bytes choose and once more as UTF-16LE, looked up and edited as the profile functions do, and
// checked: an unedited file is written back byte for byte, a written value reads back, also from
// the written bytes, and a deleted key is gone. ZkIniReadFuzzOne is the target's body, which the
// replay test calls in the normal build; the libFuzzer entry exists only in the fuzz build.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/win/IniDocument.h"
#include "host/win/IniEncoding.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Names the profile functions accept as keys (Profile.cpp refuses the others before editing).
bool UsableKey(const std::wstring& key) {
  return !key.empty() && key[0] != L'[' && key[0] != L';' && key.find_first_of(L"=\r\n") == std::wstring::npos;
}

bool UsableSection(const std::wstring& section) { return section.find_first_of(L"]\r\n") == std::wstring::npos; }

void ReadAndEdit(const std::string& file) {
  using zhost::IniDocument;
  const zhost::IniEncoding encoding = zhost::IniEncodingOf(file);
  const std::string text = zhost::IniTextOfFile(file, encoding);
  IniDocument doc(text);
  std::string unedited = zhost::IniFileOfText(doc.bytes(), encoding);
  if (encoding == zhost::IniEncoding::Utf16Le && file.size() % 2 == 1) unedited += file.back();
  Check(unedited == file);

  std::vector<std::wstring> sections = doc.sectionNames();
  sections.push_back(L"New Section");
  for (const std::wstring& section : sections) {
    std::vector<std::wstring> keys = doc.keyNames(section);
    doc.sectionEntries(section);
    keys.push_back(L"NewKey");
    std::wstring value;
    for (const std::wstring& key : keys) doc.findValue(section, key, value, false);
    if (!UsableSection(section)) continue;
    for (const std::wstring& key : keys) {
      if (!UsableKey(key)) continue;
      doc.setValue(section, key, L"written");
      Check(doc.findValue(section, key, value) && value == L"written");
      IniDocument reread(zhost::IniTextOfFile(zhost::IniFileOfText(doc.bytes(), encoding), encoding));
      Check(reread.findValue(section, key, value) && value == L"written");
    }
    if (!keys.empty() && UsableKey(keys.front())) {
      doc.deleteKey(section, keys.front());
      Check(!doc.findValue(section, keys.front(), value));
    }
  }
  if (!sections.empty() && UsableSection(sections.front())) {
    doc.replaceSection(sections.front(), {L"a=1", L"b = 2"});
    std::wstring value;
    Check(doc.findValue(sections.front(), L"b", value) && value == L"2");
    doc.deleteSection(sections.front());
    Check(!doc.hasSection(sections.front()));
  }
  doc.bytes();
}

}  // namespace

extern "C" int ZkIniReadFuzzOne(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadAndEdit(bytes);
  ReadAndEdit("\xFF\xFE" + bytes);
  return 0;
}

#ifdef ZK_FUZZ_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ZkIniReadFuzzOne(data, size); }
#endif
