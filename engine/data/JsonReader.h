#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What went wrong while reading one JSON document into a record: each problem with the path of the
// value it concerns ("data[2].time"). The record reader keeps going past a problem, so one bad field
// costs only that field.
class JsonReader {
public:
    // A path segment for the duration of a scope.
    class Scope {
    public:
        Scope(JsonReader& reader, std::string_view field);
        Scope(JsonReader& reader, size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonReader& reader_;
        size_t length_;
    };

    // Every problem is counted; only the first few are kept, so a huge document of wrong values
    // costs no more memory than a small one.
    void Problem(std::string_view what);
    // Whether the next problem is kept (its text is worth building).
    bool KeepsNext() const { return problems_.size() < kKept; }
    const std::vector<std::string>& Problems() const { return problems_; }
    bool Ok() const { return count_ == 0; }
    // "<count> problems, defaults kept: first; second; third; ..." for one log line.
    std::string Summary() const;

private:
    static constexpr size_t kKept = 3;
    std::string path_;
    std::vector<std::string> problems_;
    size_t count_ = 0;
};

}  // namespace eng
