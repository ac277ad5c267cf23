#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/RingQueue.h"
#include "engine/core/SmallVector.h"

namespace {

// Past its inline room the vector moves to the heap with its values in order and goes on.
TEST(SmallContainers, SmallVectorSpillsInOrder) {
    eng::SmallVector<int, 3> v{1, 2};
    v.push_back(3);
    EXPECT_EQ(v.size(), 3u);
    v.push_back(4);
    v.push_back(5);
    EXPECT_EQ(std::vector<int>(v.begin(), v.end()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(v.back(), 5);
    EXPECT_TRUE((v == eng::SmallVector<int, 3>{1, 2, 3, 4, 5}));
    v.clear();
    EXPECT_TRUE(v.empty());
    v.push_back(9);
    EXPECT_EQ(v.front(), 9);
}

// Growing while the queue has wrapped round its storage keeps the order.
TEST(SmallContainers, RingQueueGrowsWhileWrapped) {
    eng::RingQueue<std::string> q;
    int next = 0, expect = 0;
    for (int i = 0; i < 6; ++i) q.push_back(std::to_string(next++));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.front(), std::to_string(expect++));
        q.pop_front();
    }
    for (int i = 0; i < 20; ++i) q.push_back(std::to_string(next++));  // wraps, then grows
    EXPECT_EQ(q.size(), 22u);
    while (!q.empty()) {
        EXPECT_EQ(q.front(), std::to_string(expect++));
        q.pop_front();
    }
    EXPECT_EQ(expect, next);
}

// Small callables live inside, big ones on the heap; both are moved and destroyed once, and an empty
// std::function gives an empty callback.
TEST(SmallContainers, InlineFunctionHoldsSmallAndLargeCallables) {
    auto alive = std::make_shared<int>(0);
    int calls = 0;
    {
        eng::InlineFunction<int(int), 48> small = [alive, &calls](int v) { return ++calls + v; };
        std::array<char, 100> pad{};
        eng::InlineFunction<int(int), 48> large = [alive, pad, &calls](int v) {
            return ++calls + v + pad[0];
        };
        EXPECT_EQ(alive.use_count(), 3);
        eng::InlineFunction<int(int), 48> moved = std::move(small);
        EXPECT_FALSE(small);
        EXPECT_EQ(moved(10), 11);
        large = std::move(moved);  // the heap one is freed, the inline one moved in
        EXPECT_EQ(alive.use_count(), 2);
        EXPECT_EQ(large(10), 12);
    }
    EXPECT_EQ(alive.use_count(), 1);
    eng::InlineFunction<void()> none = std::function<void()>();
    EXPECT_FALSE(none);
    eng::InlineFunction<void()> some = std::function<void()>([&] { ++calls; });
    some();
    EXPECT_EQ(calls, 3);
}

}  // namespace
