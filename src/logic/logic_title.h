// What a logic description file says of itself, read without loading the
// logic: its "Title" section (the names shown in lists and the SaveID every
// derivation file begins with); and the escapes its rule, name and axiom
// texts are written with.
#pragma once

#include <string>
#include <string_view>

namespace vtx {

class FileSystem;
class SourceFile;

struct LogicTitle {
    std::string name;         // at most 20 bytes: the rule choice window's title
    std::string saveId;       // at most 20 bytes: first line of every derivation file
    std::string description;  // at most 50 bytes: shown in the list of logics
    // The same two in English ("Name.en", "Description.en"); empty when the
    // file gives none, and then the ones above are shown in English too.
    std::string englishName;
    std::string englishDescription;
};

// The escapes of rule texts, StrongVar and NonFree names and axioms: "$"
// removed, "\_" as "_", "\" and a symbol name as that symbol.
std::string decodeLogicText(std::string_view text);

// Only the "Title" section.
LogicTitle readTitle(FileSystem& files, std::string_view fileName);
LogicTitle readTitle(const SourceFile& file);

}  // namespace vtx
