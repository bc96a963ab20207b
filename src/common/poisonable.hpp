// A value behind a mutex that remembers a holder that ended abnormally.
//
// A guard that is destroyed while an exception is unwinding past it marks the
// lock poisoned; from then on every lock() fails with the poisoned-lock text,
// for the rest of the run. Nothing clears the mark.
#pragma once

#include <exception>
#include <mutex>
#include <utility>

#include "common/error_texts.hpp"
#include "common/expected.hpp"

namespace pelmora {

template <typename T>
class Poisonable {
public:
    class Guard {
    public:
        Guard(Guard&& other) noexcept
            : owner_(std::exchange(other.owner_, nullptr)), exceptions_at_entry_(other.exceptions_at_entry_) {}
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        Guard& operator=(Guard&&) = delete;
        ~Guard() {
            if (!owner_) return;
            if (std::uncaught_exceptions() > exceptions_at_entry_) owner_->poisoned_ = true;
            owner_->mutex_.unlock();
        }

        T& operator*() { return owner_->value_; }
        T* operator->() { return &owner_->value_; }

    private:
        friend class Poisonable;
        explicit Guard(Poisonable* owner) : owner_(owner), exceptions_at_entry_(std::uncaught_exceptions()) {}
        Poisonable* owner_;
        int exceptions_at_entry_;
    };

    Poisonable() = default;
    explicit Poisonable(T value) : value_(std::move(value)) {}

    // Takes the lock, or fails at once (lock released again) when a previous
    // holder left it poisoned.
    Expected<Guard> lock() {
        mutex_.lock();
        if (poisoned_) {
            mutex_.unlock();
            return make_error(texts::kPoisonedLock, ErrorKind::PoisonedLock);
        }
        return Guard(this);
    }

    bool is_poisoned() {
        std::scoped_lock lock(mutex_);
        return poisoned_;
    }

private:
    std::mutex mutex_;  // guards: value_, poisoned_
    T value_{};
    bool poisoned_ = false;
};

}  // namespace pelmora
