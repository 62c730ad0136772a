#include "tui/help_viewer.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/host_file_system.h"
#include "text/cp866.h"
#include "tui/command_reader.h"
#include "tui/frame.h"
#include "tui/pick_list.h"
#include "tui/symbol_text.h"

namespace vtx {

namespace {

enum HelpCommand { LineUp = 1, LineDown, PageUp, PageDown, Top, Bottom, NextLink, PrevLink, Follow, Back, Index,
                   Close, Click };

constexpr std::array<KeyBinding, 17> kHelpKeys = {{
    {keys::Up, LineUp},
    {keys::Down, LineDown},
    {keys::PgUp, PageUp},
    {keys::PgDn, PageDown},
    {keys::Home, Top},
    {keys::CtrlHome, Top},
    {keys::End, Bottom},
    {keys::CtrlEnd, Bottom},
    {keys::Tab, NextLink},
    {keys::ShiftTab, PrevLink},
    {keys::Enter, Follow},
    {keys::Backspace, Back},
    {kF1Key, Index},
    {kAltHKey, Index},
    {keys::Esc, Close},
    {keys::MouseRightDown, Close},
    {keys::MouseLeftDown, Click},
}};

constexpr std::string_view kIndexTitle = " Оглавление "_cp866;
constexpr std::string_view kKeysHint = " F1 Оглавление  Backspace Назад  Esc Выход "_cp866;

// One topic in the window: what is scrolled to, the links and where they
// were drawn.
class TopicView {
public:
    TopicView(Kit& kit, Region outer, const HelpColours& colours)
        : kit_(kit), outer_(outer), inside_{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1},
          colours_(colours) {}

    const HelpTopic* topic() const { return topic_; }
    void setTopic(const HelpTopic* topic);
    void draw();
    void scroll(int lines) { top_ = std::clamp(top_ + lines, 0, lastTop()); }
    void scrollTo(int line) { top_ = std::clamp(line, 0, lastTop()); }
    int pageRows() const { return inside_.height(); }
    void stepLink(int step);
    // The topic of the highlighted link, or of the link drawn at a place.
    int selectedLink() const;
    int linkAt(int column, int row) const;

private:
    struct LinkPlace {
        int line;
        int segment;
    };
    struct Spot {
        int row, first, last, topic;
    };
    int lastTop() const { return std::max(int(topic_->lines.size()) - pageRows(), 0); }
    void drawLine(int row, const HelpLine& line, int lineIndex);

    Kit& kit_;
    Region outer_, inside_;
    const HelpColours& colours_;
    const HelpTopic* topic_ = nullptr;
    int top_ = 0;
    std::vector<LinkPlace> links_;
    int link_ = -1;
    std::vector<Spot> spots_;
};

void TopicView::setTopic(const HelpTopic* topic) {
    topic_ = topic;
    top_ = 0;
    links_.clear();
    for (int l = 0; l < int(topic->lines.size()); ++l)
        for (int s = 0; s < int(topic->lines[std::size_t(l)].size()); ++s)
            if (topic->lines[std::size_t(l)][std::size_t(s)].link != 0) links_.push_back({l, s});
    link_ = links_.empty() ? -1 : 0;
}

void TopicView::stepLink(int step) {
    if (links_.empty()) return;
    int n = int(links_.size());
    link_ = ((link_ < 0 ? 0 : link_ + step) % n + n) % n;
    int line = links_[std::size_t(link_)].line;
    if (line < top_) top_ = line;
    if (line >= top_ + pageRows()) scrollTo(line - pageRows() + 1);
}

int TopicView::selectedLink() const {
    if (link_ < 0) return 0;
    const LinkPlace& at = links_[std::size_t(link_)];
    return topic_->lines[std::size_t(at.line)][std::size_t(at.segment)].link;
}

int TopicView::linkAt(int column, int row) const {
    for (const Spot& s : spots_)
        if (s.row == row && column >= s.first && column <= s.last) return s.topic;
    return 0;
}

void TopicView::drawLine(int row, const HelpLine& line, int lineIndex) {
    std::vector<Cell> cells;
    const LinkPlace* selected = link_ >= 0 ? &links_[std::size_t(link_)] : nullptr;
    for (int s = 0; s < int(line.size()); ++s) {
        const HelpSegment& segment = line[std::size_t(s)];
        int first = inside_.left + int(cells.size());
        std::uint8_t attr = colours_.text;
        if (segment.link != 0)
            attr = selected && selected->line == lineIndex && selected->segment == s ? colours_.selectedLink
                                                                                    : colours_.link;
        appendCells(cells, segment.text, attr);
        int last = std::min(inside_.left + int(cells.size()) - 1, inside_.right);
        if (segment.link != 0 && first <= last) spots_.push_back({row, first, last, segment.link});
    }
    cells.resize(std::size_t(inside_.width()), Cell{' ', colours_.text});
    kit_.screen().writeCells(row, inside_.left, cells);
}

void TopicView::draw() {
    Screen& screen = kit_.screen();
    drawFrame(screen, outer_, kit_.frame, colours_.frame, {}, colours_.title);
    // The title may hold symbols, which the frame's title cannot draw.
    std::vector<Cell> title;
    appendCells(title, " " + firstChars(topic_->title, inside_.width() - 2) + " ", colours_.title);
    screen.writeCells(outer_.top, inside_.left + (inside_.width() - int(title.size())) / 2, title);
    const std::string hint = kit_.texts(kKeysHint);
    int hintWidth = std::min(int(hint.size()), inside_.width());
    screen.writeBytes(outer_.bottom, inside_.left + (inside_.width() - hintWidth) / 2,
                      std::string_view(hint).substr(0, std::size_t(hintWidth)), colours_.frame);
    spots_.clear();
    for (int r = 0; r < pageRows(); ++r) {
        int line = top_ + r;
        if (line < int(topic_->lines.size())) {
            drawLine(inside_.top + r, topic_->lines[std::size_t(line)], line);
        } else {
            screen.fill(inside_.top + r, inside_.left, inside_.width(), ' ', colours_.text);
        }
    }
}

}  // namespace

void HelpViewer::place(int left, int top, int rows, int indexColumns, HelpColours colours) {
    left_ = left;
    top_ = top;
    rows_ = rows;
    indexColumns_ = std::max(indexColumns, 1);
    colours_ = colours;
}

HelpStatus HelpViewer::open(FileSystem& files, std::string_view name, int left, int top, int rows,
                            int indexColumns, HelpColours colours) {
    place(left, top, rows, indexColumns, colours);
    readLater_ = false;
    waiting_ = HostFile();
    HelpStatus status = readHelpFile(files, name, file_, decode_);
    open_ = status == HelpStatus::Ok;
    return status;
}

void HelpViewer::openForLater(FileSystem& files, std::string_view name, int left, int top, int rows,
                              int indexColumns, HelpColours colours) {
    place(left, top, rows, indexColumns, colours);
    file_ = HelpFile();
    open_ = false;
    waiting_ = files.openForReading(name);
    readLater_ = true;
}

void HelpViewer::readIfWaiting() {
    if (!readLater_) return;
    readLater_ = false;
    open_ = readHelpFile(waiting_, file_, decode_) == HelpStatus::Ok;
    waiting_ = HostFile();
}

void HelpViewer::move(int left, int top, int bottom) {
    left_ = left;
    top_ = top;
    rows_ = bottom - top + 1;
}

bool HelpViewer::show(Kit& kit, int topic) {
    readIfWaiting();
    const HelpTopic* t = open_ ? file_.find(topic) : nullptr;
    return t && run(kit, t, false);
}

bool HelpViewer::showIndex(Kit& kit) {
    readIfWaiting();
    return open_ && run(kit, nullptr, true);
}

const HelpTopic* HelpViewer::chooseFromIndex(Kit& kit, const HelpTopic* current) const {
    const std::vector<HelpTopic>& topics = file_.topics();
    auto entry = [&](int index) {
        const HelpTopic& t = topics[std::size_t(index - 1)];
        return t.title.empty() ? std::to_string(t.number) : t.title;
    };
    int longest = 1;
    for (int i = 1; i <= int(topics.size()); ++i) longest = std::max(longest, charCount(entry(i)));
    int inside = kWidth - 2;
    PickListOptions o;
    o.box = window();
    o.count = int(topics.size());
    o.columns = std::clamp(inside / (longest + 2), 1, indexColumns_);
    o.colours = {colours_.frame, colours_.title, colours_.text, colours_.selectedLink, colours_.text};
    o.title = std::string(kIndexTitle);
    o.start = current ? int(current - topics.data()) + 1 : 1;
    o.item = [&](int index) { return PickItem{entry(index), true}; };
    o.help = false;
    PickResult r = pickFromList(kit, o);
    return r.shown && r.chosen() ? &topics[std::size_t(r.index - 1)] : nullptr;
}

bool HelpViewer::run(Kit& kit, const HelpTopic* topic, bool indexFirst) {
    Region outer = window();
    Region screen = kit.screen().full();
    bool fits = screen.contains(outer.left, outer.top) && screen.contains(outer.right, outer.bottom) &&
                outer.height() >= 3;
    if (!fits || !kit.windows.open({outer, kit.frame, colours_.text, colours_.frame, colours_.title, {}})) return false;
    if (indexFirst) topic = chooseFromIndex(kit, nullptr);
    if (!topic) {
        kit.windows.close();
        return true;
    }
    TopicView view(kit, outer, colours_);
    view.setTopic(topic);
    std::deque<const HelpTopic*> history;
    CommandReader reader(kit.console);
    auto go = [&](const HelpTopic* next) {
        if (!next) return;
        if (int(history.size()) >= kMaxHistory) history.pop_front();
        history.push_back(view.topic());
        view.setTopic(next);
    };
    auto follow = [&](int number) {
        if (number == 0) return;
        const HelpTopic* next = file_.find(number);
        if (!next) {
            kit.console.tone(kBeep);
            return;
        }
        go(next);
    };
    for (;;) {
        view.draw();
        Command command = reader.read(kHelpKeys);
        switch (command.code) {
            case LineUp: view.scroll(-1); break;
            case LineDown: view.scroll(1); break;
            case PageUp: view.scroll(-view.pageRows()); break;
            case PageDown: view.scroll(view.pageRows()); break;
            case Top: view.scrollTo(0); break;
            case Bottom: view.scrollTo(HelpFile::kMaxTopicLines); break;
            case NextLink: view.stepLink(1); break;
            case PrevLink: view.stepLink(-1); break;
            case Follow: follow(view.selectedLink()); break;
            case Back:
                if (!history.empty()) {
                    view.setTopic(history.back());
                    history.pop_back();
                }
                break;
            case Index: go(chooseFromIndex(kit, view.topic())); break;
            case Click: {
                const MouseEvent& at = kit.console.mouse().lastEvent();
                follow(view.linkAt(at.column, at.row));
                break;
            }
            case Close: kit.windows.close(); return true;
            default: break;
        }
    }
}

}  // namespace vtx
