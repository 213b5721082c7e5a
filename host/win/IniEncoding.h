// The two encodings of INI files, as Windows' profile functions read and write them: a file that
// starts with the UTF-16LE byte-order mark (FF FE) is UTF-16LE and stays so when written, every
// other file is 8-bit (UTF-8 here). IniDocument holds the UTF-8 form of either.
#pragma once

#include <string>

namespace zhost {

enum class IniEncoding { EightBit, Utf16Le };

IniEncoding IniEncodingOf(const std::string& fileBytes);

// The file's text as UTF-8 for IniDocument. UTF-16 is decoded without its BOM; an unpaired
// surrogate keeps its value in the three-byte form of UTF-8, so that it is written back as it
// was; an odd last byte is no character and is dropped. 8-bit files are returned as they are.
std::string IniTextOfFile(const std::string& fileBytes, IniEncoding encoding);

// The file bytes of IniDocument's UTF-8 text in the encoding (UTF-16LE with its BOM).
std::string IniFileOfText(const std::string& utf8, IniEncoding encoding);

}  // namespace zhost
