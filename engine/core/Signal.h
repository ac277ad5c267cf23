#pragma once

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
            if (listeners_[i].id == id) {
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (Contains(e.id)) (*e.fn)(args...);
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> fn;
    };
    bool Contains(Id id) const {
        for (const Entry& e : listeners_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> listeners_;
    Id nextId_ = 0;
};

}  // namespace eng
