#include "shell/printing.h"

#include "output/derivation_walk.h"
#include "output/print_run.h"
#include "output/printed_rows.h"
#include "platform/print_queue.h"
#include "shell/help_topics.h"
#include "shell/program.h"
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

void ChoosePrinterType(Program& p) {
    const Configuration& config = p.config;
    if (config.printerDriverCount == 0) {
        Inform(p.kit, "Нет драйвера принтера"_cp866);
        return;
    }
    const int middle = (p.console.screen().rows() - 1) / 2;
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
    PickResult r = pickFromList(p.kit, o);
    if (!r.chosen()) return;
    p.config.currentPrnDriver = r.index;
    p.config.prnDriverChosen = true;
}

void PrintDerivationRows(Program& p, const std::vector<std::string>& rows) {
    ScreenPrintDialogue dialogue(p.kit);
    const PrintQueue printer = PrintQueue::fromEnvironment();
    PrintServices services{p.files, p.config, printer, dialogue};
    if (printRows(rows, services) != PrintOutcome::Printed) return;
    std::string command;
    for (const std::string& word : printer.command()) command += (command.empty() ? "" : " ") + word;
    TellOnInfoRow(p, std::string("Вывод отдан на печать: "_cp866) + command);
}

void PrintCommand(Program& p) {
    PrintDerivationRows(p, printedLines(derivationRows(p.fc.printer, p.engine.derivation)));
}

}  // namespace vtx
