// A printer device for the print test: listens on a free port of the
// loopback interface, writes the port's number into PORTFILE, and writes
// the bytes of the first connection that brings any into OUTFILE (a
// print queue's socket backend may look at the device first without
// sending). Gives up after 60 s without a job.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 1;
    std::ofstream(argv[1]) << ntohs(address.sin_port) << "\n";
    timeval wait{60, 0};
    ::setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string bytes;
    while (bytes.empty()) {
        int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0 && errno == EINTR) continue;
        if (connection < 0) return 1;
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char block[4096];
        for (ssize_t n; (n = ::recv(connection, block, sizeof block, 0)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            bytes.append(block, std::size_t(n));
        }
        ::close(connection);
    }
    std::ofstream(argv[2], std::ios::binary) << bytes;
    return 0;
}
