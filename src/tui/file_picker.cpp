#include "tui/file_picker.h"

#include <algorithm>
#include <vector>

#include "platform/dos_path.h"
#include "platform/file_find.h"
#include "platform/host_file_system.h"

namespace vtx {

namespace {

// The width a column of the list wants: an 8.3 name, a blank on each side.
constexpr int kCellWidth = 16;

struct Entry {
    enum class Kind { File, Parent, Folder, Drive } kind;
    std::string name;  // the file or folder; the drive letter
    std::string shown;
};

// Where a folder's own path ends: just after its last separator, or after
// the ":" of a drive ("C:name").
std::size_t folderEnd(std::string_view name) {
    std::size_t sep = name.find_last_of("\\/");
    if (sep != std::string_view::npos) return sep + 1;
    return name.size() >= 2 && name[1] == ':' ? 2 : 0;
}

std::string join(char drive, bool host, const std::vector<std::string>& parts) {
    std::string full = host ? "/" : std::string{drive, ':', '\\'};
    for (const std::string& part : parts) full += part + (host ? "/" : "\\");
    return full;
}

void walk(std::vector<std::string>& parts, const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
        if (step == ".") continue;
        if (step == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(step);
    }
}

std::vector<Entry> listFolder(const FileSystem& files, const std::string& folder, std::string_view mask) {
    std::vector<Entry> entries;
    for (FoundFile& f : findFiles(files, folder + std::string(mask), kFindFiles))
        entries.push_back({Entry::Kind::File, f.name, f.name});
    DosPath path = parseDosPath(folder);
    if (!path.parts.empty()) entries.push_back({Entry::Kind::Parent, "..", "..\\"});
    for (FoundFile& f : findFiles(files, folder, kFindDirectories))
        entries.push_back({Entry::Kind::Folder, f.name, f.name + "\\"});
    return entries;
}

}  // namespace

std::string fullFolderName(const FileSystem& files, std::string_view folder) {
    DosPath path = parseDosPath(folder);
    std::vector<std::string> parts;
    bool host = path.host;
    char drive = path.drive ? path.drive : files.currentDrive();
    if (!host && drive == 0) {
        // The current directory is a host folder outside every drive.
        if (path.rooted) return {};
        host = true;
        walk(parts, parseDosPath(files.hostCurrentDirectory()).parts);
    } else if (!host && !path.rooted) {
        std::string current = files.currentDirectory(drive);
        if (current.empty()) return {};
        walk(parts, parseDosPath(current).parts);
    }
    walk(parts, path.parts);
    std::string full = join(drive >= 'a' && drive <= 'z' ? char(drive - 'a' + 'A') : drive, host, parts);
    return files.directoryExists(full) ? full : std::string{};
}

FileStatus judgeFileName(const FileSystem& files, std::string_view name) {
    if (name.empty() || hasWildcards(name)) return FileStatus::NoSuchFile;
    char last = name.back();
    if (last == ':' || isPathSeparator(last)) return FileStatus::NoSuchFile;
    std::string_view folder = name.substr(0, folderEnd(name));
    if (!folder.empty() && !files.directoryExists(folder)) return FileStatus::NoDirectory;
    if (files.fileExists(name)) return FileStatus::Exists;
    if (files.directoryExists(name) || !files.newHostPath(name)) return FileStatus::NoSuchFile;
    return FileStatus::NewFile;
}

FilePick pickFile(Kit& kit, const FileSystem& files, std::string_view text, const FilePickerOptions& options) {
    std::string given(text);
    std::string_view mask = text.substr(folderEnd(text));
    if (!hasWildcards(mask)) return {given, keys::Enter, judgeFileName(files, text)};
    std::string folder = fullFolderName(files, text.substr(0, folderEnd(text)));
    if (folder.empty()) return {given, keys::Enter, FileStatus::NoDirectory};

    for (;;) {
        // A folder with nothing to choose is listed too: its ".." and the
        // drives lead out of it.
        std::vector<Entry> entries = listFolder(files, folder, mask);
        for (char d = 'A'; d <= files.lastDrive(); ++d)
            entries.push_back({Entry::Kind::Drive, std::string(1, d), std::string{d, ':'}});

        PickListOptions o;
        o.box = options.box;
        o.count = int(entries.size());
        o.columns = std::max((options.box.width() - 2) / kCellWidth, 1);
        o.colours = options.colours;
        o.title = " " + folder + std::string(mask) + " ";
        o.item = [&](int index) { return PickItem{entries[std::size_t(index - 1)].shown, true}; };
        PickResult r = pickFromList(kit, o);
        if (!r.shown || !r.chosen()) return {given, r.key, FileStatus::NoSuchFile};

        const Entry& e = entries[std::size_t(r.index - 1)];
        std::string next;
        switch (e.kind) {
            case Entry::Kind::File: {
                std::string full = folder + e.name;
                return {full, r.key, judgeFileName(files, full)};
            }
            case Entry::Kind::Parent: next = fullFolderName(files, folder + ".."); break;
            case Entry::Kind::Folder: next = fullFolderName(files, folder + e.name); break;
            case Entry::Kind::Drive: next = fullFolderName(files, e.name + ":"); break;
        }
        // A folder that went away meanwhile leaves the list where it was.
        if (!next.empty()) folder = next;
    }
}

}  // namespace vtx
