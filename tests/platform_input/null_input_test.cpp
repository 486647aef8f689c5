// The input service without a window system: only pushed events exist.
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/input.h"
#include "platform/services.h"

namespace plat {
namespace {

TEST(NullInput, ReturnsPushedEventsAndNeverWaits) {
    std::unique_ptr<Input> input = CreateInput(Backend::Null);
    Event e;
    EXPECT_FALSE(input->PollEvent(e));
    EXPECT_FALSE(input->WaitEvent(e, -1));  // nothing can ever arrive: no hang

    input->PushEvent(Event{EventId::MouseMove, 0, 512, 384});
    input->PushEvent(Event{EventId::KeyDown, 27, 0, 0});
    // The pointer position follows the push, not the take: both events are still queued here.
    EXPECT_EQ(input->MouseX(), 512);
    EXPECT_EQ(input->MouseY(), 384);
    // With an event waiting, even the endless timeout of -1 returns at once, and events come out
    // in the order they were pushed.
    ASSERT_TRUE(input->WaitEvent(e, -1));
    EXPECT_EQ(e.id, EventId::MouseMove);
    ASSERT_TRUE(input->PollEvent(e));
    EXPECT_EQ(e.id, EventId::KeyDown);
    EXPECT_EQ(e.data, 27);
    EXPECT_FALSE(input->PollEvent(e));
}

TEST(NullInput, PolledCharacterRingDropsWhenFull) {
    std::unique_ptr<Input> input = CreateInput(Backend::Null);
    input->EnablePolledInput();
    for (int i = 0; i < Input::kCharRing; ++i) input->PushEvent(Event{EventId::KeyChar, 'a'});
    input->PushEvent(Event{EventId::KeyChar, 'z'});  // the 257th: dropped
    // All the reads must give 'a': if the ring overwrote its oldest entry instead of refusing the
    // new one, a 'z' would turn up here.
    for (int i = 0; i < Input::kCharRing; ++i) ASSERT_EQ(input->PolledGetChar(), 'a');
    // Zero means the ring is empty.
    EXPECT_EQ(input->PolledGetChar(), 0);
    input->PushEvent(Event{EventId::KeyChar, 'b'});  // room again
    EXPECT_EQ(input->PolledGetChar(), 'b');
}

TEST(NullInput, AFullQueueStillTakesApplicationEvents) {
    std::unique_ptr<Input> input = CreateInput(Backend::Null);
    // Ten moves more than the queue takes, so the count below also shows that the surplus is
    // dropped.
    for (size_t i = 0; i < Input::kQueueLimit + 10; ++i) {
        input->PushEvent(Event{EventId::MouseMove, 0, static_cast<int>(i), 0});
    }
    // Pushed when the queue already refuses moves. It must still get in, or a flood of pointer
    // input could swallow the request to end.
    input->PushEvent(Event{EventId::AppTerminate});
    size_t moves = 0;
    bool terminate = false;
    Event e;
    while (input->PollEvent(e)) {
        if (e.id == EventId::MouseMove) ++moves;
        if (e.id == EventId::AppTerminate) terminate = true;
    }
    EXPECT_EQ(moves, Input::kQueueLimit);
    EXPECT_TRUE(terminate);
}

}  // namespace
}  // namespace plat
