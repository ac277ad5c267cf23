#include <gtest/gtest.h>

#include <string>

#include "engine/core/Signal.h"

namespace {

using Log = std::string;

// Listeners that change the list while it runs: removed ones are skipped at once, added ones wait for
// the next Invoke, and the list is whole again afterwards.
TEST(Signal, ListenersChangedWhileItRuns) {
    eng::Signal<int> s;
    Log log;
    eng::Signal<int>::Id b = 0, c = 0;
    s.AddListener([&](int v) {
        log += "a" + std::to_string(v);
        s.RemoveListener(c);
        s.AddListener([&](int w) { log += "d" + std::to_string(w); });
    });
    b = s.AddListener([&](int) {
        log += "b";
        s.RemoveListener(b);  // itself, while it runs
    });
    c = s.AddListener([&](int) { log += "c"; });
    s.Invoke(1);
    EXPECT_EQ(log, "a1b");
    EXPECT_EQ(s.ListenerCount(), 2u);
    log.clear();
    s.Invoke(2);
    EXPECT_EQ(log, "a2d2");
    EXPECT_EQ(s.ListenerCount(), 3u);  // the first listener adds one more each time
}

TEST(Signal, NestedInvokeAndRemoveAll) {
    eng::Signal<> s;
    int outer = 0, inner = 0, depth = 0;
    s.AddListener([&] {
        ++outer;
        if (depth++ == 0) s.Invoke();
    });
    s.AddListener([&] {
        ++inner;
        if (depth == 2) s.RemoveAllListeners();  // inside the nested run
    });
    s.Invoke();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 1);  // the outer run's turn of it comes after it was removed
    EXPECT_EQ(s.ListenerCount(), 0u);
    s.Invoke();
    EXPECT_EQ(outer, 2);
}

}  // namespace
