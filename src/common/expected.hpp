// A value or the text of why there is none. Every command and every fallible
// step returns one of these; the message is the exact text the writer reads.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace pelmora {

enum class ErrorKind {
    Generic,
    NotAuthenticated,
    NotFound,
    Network,
    NotSent,  // a request that surely never reached the service (no connection was opened)
    PoisonedLock,
    Database,
    InvalidArgument,
    TooLarge,  // an input past a size limit, refused before it was read
    JobEnded,  // the analysis service failed a job or no longer has it or its result
};

struct Error {
    ErrorKind kind = ErrorKind::Generic;
    std::string message;
};

inline Error make_error(std::string message, ErrorKind kind = ErrorKind::Generic) {
    return Error{kind, std::move(message)};
}

template <typename T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(Error error) : error_(std::move(error)), failed_(true) {}

    bool has_value() const { return !failed_; }
    explicit operator bool() const { return has_value(); }
    const Error& error() const { return error_; }

private:
    Error error_;
    bool failed_ = false;
};

}  // namespace pelmora
