// The page's event subscriptions and the events waiting for one. Lives on the
// GUI thread; the platform posts every emission there first.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace pelmora::platform {

// One event for one subscribed page callback.
struct EventDelivery {
    std::int64_t handler;  // the page's callback id
    std::string event;
    std::uint32_t event_id;  // the subscription's id
    std::string payload_json;
};

class EventHub {
public:
    // Subscribes a page callback; the events of that name that were emitted
    // while nobody listened are handed over for it at once.
    std::uint32_t listen(const std::string& event, std::int64_t handler, std::vector<EventDelivery>& flushed);
    void unlisten(const std::string& event, std::uint32_t event_id);

    // One delivery per subscription of that name; with none, the event waits
    // (at most kMaxQueuedPerEvent of each name, the oldest dropped first).
    std::vector<EventDelivery> emit(const std::string& event, const std::string& payload_json);

    // The page went away (reload or navigation): its subscriptions go with it.
    void drop_subscriptions();

    static constexpr std::size_t kMaxQueuedPerEvent = 64;

private:
    struct Subscription {
        std::uint32_t event_id;
        std::int64_t handler;
    };
    std::map<std::string, std::vector<Subscription>> subscriptions_;
    std::map<std::string, std::deque<std::string>> waiting_;  // payloads by event name
    std::uint32_t next_event_id_ = 1;
};

}  // namespace pelmora::platform
