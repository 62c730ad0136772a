// DOS path texts as the program writes them: an optional drive letter, "\"
// or "/" between the parts, letters in any mixture of capitals. This module
// takes such a text apart for the file layer, compares names the way the
// program's users expect (without regard to capitals) and matches the
// wildcard masks of directory searches ("*.prt", "logd\*.VTX", "?").
//
// All texts are code page 866. Nothing here touches the disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vtx {

// A path taken apart. "C:\VERITRAX\nec.vtx" gives drive 'C', rooted, parts
// {"VERITRAX", "nec.vtx"}; "logd\new.prt" gives drive 0, not rooted;
// "/tmp/x" is a host path (rooted, parts {"tmp", "x"}).
struct DosPath {
    char drive = 0;       // 'A'..'Z' when the text begins with a letter and ":", else 0
    bool host = false;    // begins with "/": a host path, outside the drive table
    bool rooted = false;  // the parts start at the root (of the drive, or of the host)
    std::vector<std::string> parts;  // the names between separators, empty ones dropped
};

inline bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

DosPath parseDosPath(std::string_view text);

// Capitals for comparing file names: a-z and the small Cyrillic letters of
// code page 866 (including the Ukrainian and Belarusian ones) become
// capitals; every other byte stays.
char foldNameChar(char c);
std::string foldName(std::string_view name);
bool namesEqual(std::string_view a, std::string_view b);
// Whether some other name is equal to this one without regard to capitals:
// it holds a letter, small or capital.
bool hasCaseVariants(std::string_view name);

bool hasWildcards(std::string_view name);

// Whether a file name matches a mask, without regard to capitals. "*"
// stands for any run of characters, "?" for exactly one. As on DOS, "*.*"
// matches every name (also one without a dot), and a mask ending in "."
// matches only names without a dot ("*." matches "README", not "a.txt").
bool matchesMask(std::string_view name, std::string_view mask);

// A search text split into the folder it names and the mask after it:
// "logd\*.VTX" gives "logd\" and "*.VTX"; "C:*.prt" gives "C:" and
// "*.prt"; "*.prt" gives "" and "*.prt".
struct MaskParts {
    std::string_view folder;
    std::string_view mask;
};
MaskParts splitMask(std::string_view path);

}  // namespace vtx
