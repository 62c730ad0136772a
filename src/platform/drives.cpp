#include "platform/drives.h"

#include "text/cp866.h"

namespace vtx {

bool isUnderHostFolder(std::string_view path, std::string_view root) {
    if (root == "/") return !path.empty() && path[0] == '/';
    if (path.substr(0, root.size()) != root) return false;
    return path.size() == root.size() || path[root.size()] == '/';
}

DriveTable::DriveTable(const std::string& programFolder, const std::string& homeFolder) {
    drives_[0] = {'A', programFolder, programFolder};
    drives_[1] = {'B', programFolder, programFolder};
    drives_[2] = {'C', homeFolder, homeFolder};
}

Drive* DriveTable::find(char letter) {
    return const_cast<Drive*>(static_cast<const DriveTable*>(this)->find(letter));
}

const Drive* DriveTable::find(char letter) const {
    char capital = (letter >= 'a' && letter <= 'z') ? char(letter - 0x20) : letter;
    for (const Drive& drive : drives_)
        if (drive.letter == capital) return &drive;
    return nullptr;
}

const Drive* DriveTable::driveOf(std::string_view hostPath) const {
    for (char letter : {'C', 'A'}) {
        const Drive* drive = find(letter);
        if (isUnderHostFolder(hostPath, drive->root)) return drive;
    }
    return nullptr;
}

std::string DriveTable::dosForm(const Drive& drive, std::string_view hostPath) {
    std::string form{drive.letter, ':', '\\'};
    std::string_view rest = hostPath.substr(drive.root == "/" ? 1 : drive.root.size());
    if (!rest.empty() && rest[0] == '/') rest.remove_prefix(1);
    for (char c : utf8ToCp866(rest)) form += c == '/' ? '\\' : c;
    return form;
}

}  // namespace vtx
