/*
 * Turns one line of text into a DriverCommand without touching the game. The line is split into
 * words, the first is looked up in a table that gives the verb, the reading method and the usage
 * text, and that method checks the arguments and fills the command's fields. A bad line leaves its
 * reason in `error`, possibly with some fields already filled, so callers must look at `error`
 * before using anything else.
 */
#include "app/driver/DriverCommand.h"

#include <climits>
#include <cmath>
#include <exception>
#include <vector>

#include "app/driver/Probe.h"
#include "app/driver/Session.h"

namespace {

using Verb = DriverCommand::Verb;

// What `>>` skips between words.
constexpr const char* kSpace = " \t\n\v\f\r";

// Seconds a `wait` or `until` may run and frames a `step` may: beyond them a run would only hang.
constexpr double kMostSeconds = 100000;
// Both limits also keep the frame count within what the command's int field is meant to carry.
constexpr long long kMostFrames = 1000000;

// The start offset lets a reader take the raw rest of the line from a given word on.
struct Word {
    std::string text;
    size_t at;  // where it starts in the line
};

// "tap  5 6" gives "tap" at 0, "5" at 5 and "6" at 7. The last word may have no space after it;
// end is then npos, substr stops at the end of the line and the loop finishes.
std::vector<Word> Words(const std::string& line) {
    std::vector<Word> words;
    for (size_t at = line.find_first_not_of(kSpace); at != std::string::npos;) {
        const size_t end = line.find_first_of(kSpace, at);
        words.push_back({line.substr(at, end - at), at});
        at = end == std::string::npos ? end : line.find_first_not_of(kSpace, end);
    }
    return words;
}

// The whole word must be used up, so "12px" fails although stod reads 12 from it. The isfinite
// test is needed because stod accepts "inf" and "nan". Text that is no number, or is out of range,
// throws and becomes false.
bool ToNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

bool ToInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

// The right and bottom edges are excluded: 0 is on the screen, kWidth and kHeight are not.
bool OnScreen(double x, double y) {
    return x >= 0 && y >= 0 && x < Session::kWidth && y < Session::kHeight;
}

// Rounds up so that the wait is not shorter than asked: 3.2 frames become 4. The small subtraction
// absorbs floating-point error, so a quotient of 3.0000001 stays 3.
int FramesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds / Session::kFrame - 1e-6));
}

// Reads the arguments of one command word into the command; false with its `error` set when they do
// not fit.
class Reader {
public:
    Reader(const std::string& line, DriverCommand& c) : line_(line), w_(Words(line)), c_(c) {}

    bool Read();

private:
    struct Entry {
        const char* word;
        Verb verb;
        bool (Reader::*read)();
        const char* usage;
    };
    static const Entry kCommands[];

    // Not to be called with no words, where the subtraction would wrap; Read reaches a reading
    // method only after matching a first word. Arg(0) is the command word, so arguments start at
    // Arg(1).
    size_t Args() const { return w_.size() - 1; }
    const std::string& Arg(size_t i) const { return w_[i].text; }
    // Returns false so that a check can end in "|| Fail(...)".
    bool Fail(std::string why) {
        c_.error = std::move(why);
        return false;
    }
    bool Usage() { return Fail(usage_); }

    // Lets "quit" work whatever follows it.
    bool Any() { return true; }
    bool None() { return Args() == 0 || Fail(w_[0].text + " takes no arguments"); }
    bool One() {
        if (Args() != 1) return Usage();
        c_.name = Arg(1);
        return true;
    }
    bool Step() {
        long long n = 0;
        if (Args() != 1 || !ToInt(Arg(1), n) || n < 0 || n > kMostFrames) return Usage();
        c_.frames = static_cast<int>(n);
        return true;
    }
    bool Wait() {
        double s = 0;
        if (Args() != 1 || !ToNumber(Arg(1), s) || s < 0 || s > kMostSeconds) return Usage();
        c_.frames = FramesFor(s);
        return true;
    }
    // The split is at the first '=', so "view=a=b" looks for the value "a=b", and the value may be
    // empty. Every key needs the sign, nopopup included. The whole expression stays in name for
    // the message when time runs out.
    bool Until() {
        double s = 0;
        if (Args() != 2 || !ToNumber(Arg(2), s) || s < 0 || s > kMostSeconds) return Usage();
        c_.name = Arg(1);
        const size_t eq = c_.name.find('=');
        if (eq == std::string::npos) return Fail("until: EXPR is key=value");
        c_.untilKey = c_.name.substr(0, eq);
        c_.untilValue = c_.name.substr(eq + 1);
        if (c_.untilKey != "state" && c_.untilKey != "view" && c_.untilKey != "popup" &&
            c_.untilKey != "nopopup")
            return Fail("until: key must be state, view, popup or nopopup");
        c_.seconds = s;
        c_.frames = FramesFor(s);
        return true;
    }
    // Shared by tap and drag, so it relies on Read having set the verb first. For a tap the second
    // point stays 0, 0.
    bool Points() {
        const size_t n = c_.verb == Verb::Tap ? 2 : 4;
        double p[4] = {};
        if (Args() != n) return Usage();
        for (size_t i = 0; i < n; ++i)
            if (!ToNumber(Arg(i + 1), p[i])) return Usage();
        if (!OnScreen(p[0], p[1]) || (n == 4 && !OnScreen(p[2], p[3]))) return Usage();
        c_.x1 = static_cast<float>(p[0]);
        c_.y1 = static_cast<float>(p[1]);
        c_.x2 = static_cast<float>(p[2]);
        c_.y2 = static_cast<float>(p[3]);
        return true;
    }
    // Only the form is checked here; whether such a tile exists is known when the command runs.
    bool TapTile() { return (Args() == 1 && ToInt(Arg(1), c_.whole)) || Usage(); }
    bool Key() {
        if (Args() != 1) return Usage();
        c_.name = Arg(1);
        return Probe::KeyByName(c_.name, c_.key) || Fail("key: unknown key " + c_.name);
    }
    // An int takes exactly one value word, a text at least one. In "pref k text a  b" the value
    // starts at offset 12 and is "a  b", both spaces kept; spaces before it are dropped and
    // trailing ones stay.
    bool Pref() {
        if (Args() < 3 || (Arg(2) == "int" && Args() != 3)) return Usage();
        c_.name = Arg(1);
        c_.kind = Arg(2);
        if (c_.kind == "text") {
            // The rest of the line, spaces included (dates are stored with one).
            c_.value = line_.substr(w_[3].at);
            return true;
        }
        if (c_.kind != "int") return Fail("pref: kind must be int or text");
        c_.value = Arg(3);
        // The range test is what makes the later cast to int lossless.
        if (!ToInt(c_.value, c_.whole) || c_.whole < INT_MIN || c_.whole > INT_MAX)
            return Fail("pref: " + c_.value + " is not a 32-bit whole number");
        return true;
    }
    bool Clock() {
        constexpr long long kMost = DriverCommand::kMostClockMinutes;
        return (Args() == 1 && ToInt(Arg(1), c_.whole) && c_.whole >= -kMost && c_.whole <= kMost) || Usage();
    }
    // Negative seeds are refused because the value is later cast to an unsigned type.
    bool Seed() { return (Args() == 1 && ToInt(Arg(1), c_.whole) && c_.whole >= 0) || Usage(); }

    const std::string& line_;
    const std::vector<Word> w_;
    DriverCommand& c_;
    const char* usage_ = "";
};

// "wait" shares the Step verb, since its seconds are already frames once read. The usage text is
// empty where the reading method does not call Usage. A new command needs a row here and a case in
// Driver::Execute.
const Reader::Entry Reader::kCommands[] = {
    {"step", Verb::Step, &Reader::Step, "step N: N frames, 0 to 1000000"},
    {"wait", Verb::Step, &Reader::Wait, "wait S: S seconds, 0 to 100000"},
    {"until", Verb::Until, &Reader::Until, "until EXPR S: EXPR such as state=GAME, S seconds, 0 to 100000"},
    {"press", Verb::Press, &Reader::One, "press NAME: one command name"},
    {"tap", Verb::Tap, &Reader::Points, "tap X Y: a point on the 1080x1920 screen"},
    {"tap_tile", Verb::TapTile, &Reader::TapTile, "tap_tile I: a tile index"},
    {"drag", Verb::Drag, &Reader::Points, "drag X1 Y1 X2 Y2: two points on the 1080x1920 screen"},
    {"key", Verb::Key, &Reader::Key, "key NAME: Escape, Delete, Enter, Space, ..."},
    {"state", Verb::State, &Reader::None, ""},
    {"text", Verb::Text, &Reader::One, "text PATH: a scene path"},
    {"active", Verb::Active, &Reader::One, "active PATH: a scene path"},
    {"prefs", Verb::Prefs, &Reader::None, ""},
    {"pref", Verb::Pref, &Reader::Pref, "pref KEY int|text VALUE"},
    {"shot", Verb::Shot, &Reader::One, "shot FILE: a PNG file to write"},
    {"clock", Verb::Clock, &Reader::Clock, DriverCommand::kClockUsage},
    {"seed", Verb::Seed, &Reader::Seed, "seed N: a whole number"},
    {"restart", Verb::Restart, &Reader::None, ""},
    {"quit", Verb::Quit, &Reader::Any, ""},
};

// Words must match exactly, case included. An empty line matches no row and ends as an unknown
// command.
bool Reader::Read() {
    const std::string cmd = w_.empty() ? std::string() : w_[0].text;
    for (const Entry& e : kCommands)
        if (cmd == e.word) {
            c_.verb = e.verb;
            usage_ = e.usage;
            return (this->*e.read)();
        }
    return Fail("unknown command: " + cmd);
}

}  // namespace

DriverCommand DriverCommand::Parse(const std::string& line) {
    DriverCommand c;
    // The returned bool is not needed, as a failure has already set `error` in c.
    Reader(line, c).Read();
    return c;
}

// Uses the same spaces as Words, so a blank line is exactly one that would split into no words.
bool DriverCommand::Blank(const std::string& line) {
    return line.find_first_not_of(kSpace) == std::string::npos;
}
