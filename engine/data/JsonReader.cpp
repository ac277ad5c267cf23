/*
 * Tracks where in a document the reading stands and collects problems under that path. Scopes
 * lengthen one shared path string and cut it back when they end, so they must end in reverse order
 * of creation.
 */
#include "engine/data/JsonReader.h"

namespace eng {

JsonReader::Scope::Scope(JsonReader& reader, std::string_view field)
    : reader_(reader), length_(reader.path_.size()) {
    // No dot at the top level: "data", then index 2, then "time" gives "data[2].time".
    if (!reader_.path_.empty()) reader_.path_ += '.';
    reader_.path_ += field;
}

JsonReader::Scope::Scope(JsonReader& reader, size_t index) : reader_(reader), length_(reader.path_.size()) {
    reader_.path_ += '[';
    reader_.path_ += std::to_string(index);
    reader_.path_ += ']';
}

JsonReader::Scope::~Scope() {
    reader_.path_.resize(length_);
}

void JsonReader::Problem(std::string_view what) {
    // Counted before the limit check, so Ok() and Summary() also cover problems whose text is
    // dropped.
    ++count_;
    if (!KeepsNext()) return;
    std::string line = path_.empty() ? std::string("(top level)") : path_;
    line += ": ";
    line += what;
    problems_.push_back(std::move(line));
}

std::string JsonReader::Summary() const {
    std::string out =
        std::to_string(count_) + (count_ == 1 ? " problem, default kept: " : " problems, defaults kept: ");
    for (size_t i = 0; i < problems_.size(); ++i) {
        if (i > 0) out += "; ";
        out += problems_[i];
    }
    // With five problems, three are listed and the dots stand for the other two.
    if (count_ > problems_.size()) out += "; ...";
    return out;
}

}  // namespace eng
