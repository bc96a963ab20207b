/*
 * Matches events with the page's subscriptions and returns the deliveries for the caller to send.
 * An event without a subscription is stored, and the first listener to register receives the
 * stored payloads in order. Later listeners get only what is emitted after they join.
 */
#include "platform/event_hub.hpp"

#include <algorithm>

namespace pelmora::platform {

std::uint32_t EventHub::listen(const std::string& event, std::int64_t handler, std::vector<EventDelivery>& flushed) {
    std::uint32_t event_id = next_event_id_++;
    subscriptions_[event].push_back(Subscription{event_id, handler});
    auto waiting = waiting_.find(event);
    if (waiting != waiting_.end()) {
        for (auto& payload : waiting->second) flushed.push_back(EventDelivery{handler, event, event_id, std::move(payload)});
        waiting_.erase(waiting);
    }
    return event_id;
}

void EventHub::unlisten(const std::string& event, std::uint32_t event_id) {
    auto found = subscriptions_.find(event);
    if (found == subscriptions_.end()) return;
    auto& list = found->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [event_id](const Subscription& subscription) { return subscription.event_id == event_id; }),
               list.end());
    // An empty list must go, because emit() takes the entry's presence to mean that someone
    // listens; left behind, it would lose events instead of storing them.
    if (list.empty()) subscriptions_.erase(found);
}

std::vector<EventDelivery> EventHub::emit(const std::string& event, const std::string& payload_json) {
    std::vector<EventDelivery> deliveries;
    auto found = subscriptions_.find(event);
    if (found == subscriptions_.end()) {
        auto& waiting = waiting_[event];
        // At the limit the oldest payload makes room for the newest.
        if (waiting.size() == kMaxQueuedPerEvent) waiting.pop_front();
        waiting.push_back(payload_json);
        return deliveries;
    }
    for (const auto& subscription : found->second) {
        deliveries.push_back(EventDelivery{subscription.handler, event, subscription.event_id, payload_json});
    }
    return deliveries;
}

// Stored payloads stay, and so does the id counter, so old ids are not handed out again to new
// subscriptions.
void EventHub::drop_subscriptions() { subscriptions_.clear(); }

}  // namespace pelmora::platform
