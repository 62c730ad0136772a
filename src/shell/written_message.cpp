/*
 * Completes file names from the current directory and writes text to the info row.
 */
#include "shell/written_message.h"

#include "platform/host_file_system.h"
#include "shell/command_context.h"

namespace vtx {

namespace {
constexpr std::uint8_t kInfoAttr = 0x37;
}  // namespace

std::string fullDosName(const FileSystem& files, std::string_view name) {
    if (name.size() >= 2 && name[1] == ':') return std::string(name);
    const std::string current = files.currentDirectory();
    // With no current directory to go by, the name stays as given.
    if (current.empty()) return std::string(name);
    // From "C:\WORK", "\OUT.TXT" gives "C:\OUT.TXT".
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return current.substr(0, 2) + std::string(name);
    return current + (current.ends_with('\\') ? "" : "\\") + std::string(name);
}

void tellOnInfoRow(CommandContext& c, std::string_view text) { c.window.writeInfoRow(text, kInfoAttr); }

}  // namespace vtx
