#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// A list of callbacks run in the order they were added (button clicks, animation events). A listener may
// add or remove listeners while the signal runs: removed ones are skipped, added ones wait for the next
// Invoke. The signal owns its callbacks; whatever they capture must outlive the signal or be removed.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id AddListener(Handler handler) {
        listeners_.push_back({++nextId_, std::make_shared<Handler>(std::move(handler))});
        return nextId_;
    }
    void RemoveListener(Id id) {
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i].id != id || !listeners_[i].fn) continue;
            Drop(i);
            return;
        }
    }
    void RemoveAllListeners() {
        for (size_t i = listeners_.size(); i-- > 0;) Drop(i);
    }
    size_t ListenerCount() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                 [](const Entry& e) { return e.fn != nullptr; }));
    }

    // Runs without copying the list (it is called every frame by animations): while it runs, a removed
    // entry is only emptied, and the list is compacted when the outermost Invoke ends.
    void Invoke(Args... args) const {
        ++running_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            const std::shared_ptr<Handler> fn = listeners_[i].fn;  // kept alive if it removes itself
            if (fn) (*fn)(args...);
        }
        if (--running_ == 0 && holes_) Compact();
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> fn;
    };
    void Drop(size_t i) {
        if (running_ == 0) {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        listeners_[i].fn.reset();
        holes_ = true;
    }
    void Compact() const {
        std::erase_if(listeners_, [](const Entry& e) { return e.fn == nullptr; });
        holes_ = false;
    }

    mutable std::vector<Entry> listeners_;
    mutable int running_ = 0;
    mutable bool holes_ = false;
    Id nextId_ = 0;
};

}  // namespace eng
