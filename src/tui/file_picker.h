// The file picker: takes the name a user typed into a file-name prompt and
// turns it into a full name with a verdict. A name without wildcards is
// taken as it is and only judged. A name with wildcards ("protocol\*.prt")
// opens a pick list of what its folder holds: the files matching the mask
// (capitals not minding), then "..\" for the folder above (not at a drive's
// root), the subfolders ("NAME\") and the drives of the drive table ("A:").
// Choosing a folder or a drive lists it with the same mask; choosing a file
// ends the pick with its full name: the drive, the folders from the root
// and the file, in DOS form ("C:\PROTOCOL\new.prt"; a host folder outside
// every drive keeps its host form).
//
// The verdicts:
//   0  the name is that of an existing file
//   1  its folder (or drive) does not exist
//   2  no such file, nor can there be one: a mask (also one whose folder
//      holds nothing to list: no matching file and no subfolder), a name
//      ending in ":" or "\", the name of a folder, a name no file can have
//   3  a new name in an existing folder
#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/screen.h"
#include "tui/kit.h"
#include "tui/pick_list.h"

namespace vtx {

class FileSystem;

enum class FileStatus { Exists = 0, NoDirectory = 1, NoSuchFile = 2, NewFile = 3 };

struct FilePickerOptions {
    Region box;  // the list's window, frame included
    PickColours colours;
};

struct FilePick {
    std::string name;  // the full name picked, or the text as given
    Key key{};         // Enter or Tab when a name was taken; else what ended the list
    FileStatus status = FileStatus::NoSuchFile;

    bool taken() const { return key == keys::Enter || key == keys::Tab; }
};

// The verdict on a name (without a list).
FileStatus judgeFileName(const FileSystem& files, std::string_view name);

// A folder as a full DOS name with a final "\" ("C:\PROTOCOL\", "C:\"),
// from the current directories for a relative one; empty when it does not
// exist.
std::string fullFolderName(const FileSystem& files, std::string_view folder);

FilePick pickFile(Kit& kit, const FileSystem& files, std::string_view text, const FilePickerOptions& options);

}  // namespace vtx
