// Page event subscriptions: delivery to each subscriber, and events that
// wait for a subscriber instead of being lost.
#include <gtest/gtest.h>

#include "platform/event_hub.hpp"

namespace pelmora::platform {
namespace {

// Drives a hub through listen, emit, unlisten and drop_subscriptions and checks who is handed
// what. Deliveries come back by two paths: emit returns those for subscriptions that already
// exist, while listen puts the events that were waiting for its name into the caller's vector. An
// event with no subscriber gives an empty result from emit and is held under its own name, in
// order, until a listen takes it.
TEST(EventHub, DeliversToEverySubscriptionOfTheName) {
    EventHub hub;
    std::vector<EventDelivery> flushed;
    auto first = hub.listen("auth-complete", 7, flushed);
    auto second = hub.listen("auth-complete", 9, flushed);
    hub.listen("auth-error", 11, flushed);
    EXPECT_TRUE(flushed.empty());
    EXPECT_NE(first, second);

    auto deliveries = hub.emit("auth-complete", R"({"access_token":"a"})");
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].handler, 7);
    EXPECT_EQ(deliveries[0].event_id, first);
    EXPECT_EQ(deliveries[1].handler, 9);
    EXPECT_EQ(deliveries[1].payload_json, R"({"access_token":"a"})");

    hub.unlisten("auth-complete", first);
    deliveries = hub.emit("auth-complete", "null");
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].handler, 9);
}

TEST(EventHub, EventsWaitForTheFirstSubscriberOfTheirName) {
    EventHub hub;
    EXPECT_TRUE(hub.emit("payment-success", "null").empty());
    EXPECT_TRUE(hub.emit("auth-error", R"("one")").empty());
    EXPECT_TRUE(hub.emit("auth-error", R"("two")").empty());

    std::vector<EventDelivery> flushed;
    auto event_id = hub.listen("auth-error", 3, flushed);
    ASSERT_EQ(flushed.size(), 2u);
    EXPECT_EQ(flushed[0].payload_json, R"("one")");
    EXPECT_EQ(flushed[1].payload_json, R"("two")");
    EXPECT_EQ(flushed[1].event_id, event_id);

    // Cleared so that an empty vector can only mean that this second listen was handed nothing.
    flushed.clear();
    hub.listen("auth-error", 4, flushed);
    EXPECT_TRUE(flushed.empty());  // handed over once only

    hub.listen("payment-success", 5, flushed);
    ASSERT_EQ(flushed.size(), 1u);
    EXPECT_EQ(flushed[0].event, "payment-success");
}

TEST(EventHub, DroppedPageSubscriptionsQueueAgainAndTheQueueIsBounded) {
    EventHub hub;
    std::vector<EventDelivery> flushed;
    hub.listen("payment-cancel", 1, flushed);
    hub.drop_subscriptions();
    // The payloads are the numbers 0 to kMaxQueuedPerEvent + 4, five more than the queue holds.
    // Payloads 0 to 4 are pushed out, which leaves "5" at the front for the next listen.
    for (std::size_t index = 0; index < EventHub::kMaxQueuedPerEvent + 5; ++index) {
        EXPECT_TRUE(hub.emit("payment-cancel", std::to_string(index)).empty());
    }
    hub.listen("payment-cancel", 2, flushed);
    ASSERT_EQ(flushed.size(), EventHub::kMaxQueuedPerEvent);
    EXPECT_EQ(flushed.front().payload_json, "5");  // the oldest went first
}

}  // namespace
}  // namespace pelmora::platform
