// The one file-name prompt of every file command (Open, Save, Save as, Save
// Tree, the alias files, Export): a framed one-line editor holding the name
// offered, the file picker for a name with wildcards, then the verdict on
// the name — the overwrite question for an existing file in write mode,
// error 26 for a folder that does not exist, error 27 for a file that must
// exist and does not (or a mask that matched nothing, a name ending in ":"
// or "\"). After an error or a No the editor comes back with the name.
#pragma once

#include <string>
#include <string_view>

#include "tui/kit.h"

namespace vtx {

class FileSystem;

enum class FileNameMode { Write, Read };

// The editor's window: column 10, row 10, 42 columns (a 40-column field).
inline constexpr Region kFileNamePromptBox{10, 10, 51, 12};
// Where the file picker lists a folder.
inline constexpr Region kFilePickerBox{6, 13, 75, 22};

// True with `name` set to the accepted name (the full name when it was
// picked from a list, else as typed); false when left with Esc, `name` as
// it was. The title is shown with one blank on each side.
bool PromptFileName(Kit& kit, const FileSystem& files, std::string& name, std::string_view title, FileNameMode mode);

}  // namespace vtx
