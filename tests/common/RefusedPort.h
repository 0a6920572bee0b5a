#pragma once
#include <QtGlobal>

// A port on 127.0.0.1 that refuses every connection: bound and never listening, and held for
// the life of the test program, so that no other program on a loaded machine (another test's
// service double, listening on a port of the system's choice) can take it between the moment
// a test picks it and the moment it connects.
class RefusedPort {
public:
    static quint16 any();

private:
    RefusedPort();
    int fd_ = -1;
    quint16 port_ = 0;
};
