#include "shell/printing.h"

#include "output/derivation_walk.h"
#include "output/print_run.h"
#include "output/printed_rows.h"
#include "platform/print_queue.h"
#include "shell/command_context.h"
#include "shell/help_topics.h"
#include "shell/written_message.h"
#include "text/cp866.h"
#include "tui/message_box.h"
#include "tui/pick_list.h"

namespace vtx {

namespace {

std::string padded(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, std::min(s.size(), width)));
    out.resize(width, ' ');
    return out;
}

class ScreenPrintDialogue : public PrintDialogue {
public:
    explicit ScreenPrintDialogue(Kit& kit) : kit_(kit) {}
    void inform(std::string_view text) override { Inform(kit_, text); }
    bool ask(std::string_view text) override { return Ask(kit_, text); }

private:
    Kit& kit_;
};

}  // namespace

void choosePrinterCommand(CommandContext& c) {
    const Configuration& config = c.config;
    if (config.printerDriverCount == 0) {
        Inform(c.kit, "Нет драйвера принтера"_cp866);
        return;
    }
    const int middle = (c.console.screen().rows() - 1) / 2;
    PickListOptions o;
    o.box = {14, middle - 5, 67, middle + 5};
    o.count = config.printerDriverCount;
    o.columns = 1;
    o.title = " Выберите тип принтера "_cp866;
    o.start = config.currentPrnDriver >= 1 && config.currentPrnDriver <= o.count ? config.currentPrnDriver : 1;
    o.item = [&](int i) {
        const PrinterDriver& d = config.printerDrivers[std::size_t(i - 1)];
        return PickItem{padded(d.program, 12) + " " + padded(d.description, 40)};
    };
    o.helpTopic = topic::PrinterType;
    PickResult r = pickFromList(c.kit, o);
    if (!r.chosen()) return;
    c.config.currentPrnDriver = r.index;
    c.config.prnDriverChosen = true;
}

void printDerivationRows(CommandContext& c, const std::vector<std::string>& rows) {
    ScreenPrintDialogue dialogue(c.kit);
    const PrintQueue printer = PrintQueue::fromEnvironment();
    PrintServices services{c.files, c.config, printer, dialogue};
    if (printRows(rows, services) != PrintOutcome::Printed) return;
    std::string command;
    for (const std::string& word : printer.command()) command += (command.empty() ? "" : " ") + word;
    tellOnInfoRow(c, std::string("Вывод отдан на печать: "_cp866) + command);
}

void printCommand(CommandContext& c) {
    printDerivationRows(c, printedLines(derivationRows(c.session.fc.printer, c.session.engine.derivation)));
}

}  // namespace vtx
