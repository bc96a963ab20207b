// Speaks raw bytes to a loopback port, the way a browser (or a stray process)
// would reach the sign-in listener.
#pragma once

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <string>

namespace pelmora::testing {

// Sends `request`, then reads the reply until the server closes. An empty
// answer when the connection was refused.
inline std::string exchange_raw(unsigned short port, const std::string& request) {
    asio::io_context context;
    asio::ip::tcp::socket socket(context);
    asio::error_code error;
    socket.connect({asio::ip::address_v4::loopback(), port}, error);
    if (error) return "";
    asio::write(socket, asio::buffer(request), error);
    std::string reply;
    asio::read(socket, asio::dynamic_buffer(reply), error);
    return reply;
}

inline bool port_accepts(unsigned short port) {
    asio::io_context context;
    asio::ip::tcp::socket socket(context);
    asio::error_code error;
    socket.connect({asio::ip::address_v4::loopback(), port}, error);
    return !error;
}

}  // namespace pelmora::testing
