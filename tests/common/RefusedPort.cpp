/*
 * Binds a loopback socket to a port the system picks and never listens on it, so connections to
 * that port are refused.
 */
#include "RefusedPort.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

RefusedPort::RefusedPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        qFatal("no port could be held for refused connections");
    port_ = ntohs(address.sin_port);
}

quint16 RefusedPort::any() {
    // A function-local static is made on the first call and then kept, so every call returns the
    // same port.
    static const RefusedPort held;
    return held.port_;
}
