#pragma once

#include "base/AnsiText.h"

#include <optional>

// The text of a profile file ("[section]" lines followed by "key=value" lines) read and changed with the
// semantics of the Windows profile functions: section and key names compare case-insensitively (ASCII letters
// only; GB18030 characters are compared whole, never a trail byte on its own), blanks around names and values
// are ignored, the first of duplicate sections and keys wins, a value enclosed in a pair of matching quotes
// loses them, and a write keeps every other line byte for byte. CR LF, LF and a lone CR each end a line.
namespace IniText {

inline constexpr std::size_t kMaxValueBytes = 2047;

// The value of `key` in `section`, cut to 2047 bytes; nothing when the section or key is missing.
std::optional<AnsiString> readValue(std::string_view content, std::string_view section, std::string_view key);

// The content with `key` in `section` set to `value`: an existing key line is rewritten in place, a new key
// goes after the section's last entry, a new section at the end. A rewritten line keeps its line end; new
// lines end as the file's first line does, CR LF in a file without any.
AnsiString writeValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value);

// Delphi's StrToIntDef: optional sign, decimal digits or "$"/"0x" hexadecimal, within 32 bits.
std::optional<int> parseInteger(std::string_view text);

} // namespace IniText

// A settings file accessed like the Windows profile functions: every call opens the file anew, nothing is
// cached. Writes replace the file atomically (AtomicFile: through links, never a read-only file) and raise
// "写 %s 失败" with the full path when they fail; a write that changes nothing leaves the file alone.
class IniFile
{
public:
    explicit IniFile(AnsiString fileName);

    const AnsiString &fileName() const { return m_fileName; }

    AnsiString readString(std::string_view section, std::string_view ident,
                          std::string_view defaultValue) const;
    int readInteger(std::string_view section, std::string_view ident, int defaultValue) const;
    bool readBool(std::string_view section, std::string_view ident, bool defaultValue) const;

    void writeString(std::string_view section, std::string_view ident, std::string_view value);
    void writeBool(std::string_view section, std::string_view ident, bool value);

private:
    AnsiString m_fileName;
};
