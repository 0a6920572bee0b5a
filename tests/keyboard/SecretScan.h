#pragma once
#include <initializer_list>
#include <string_view>

// Watches every heap block the process frees through C++ delete and through
// OpenSSL's allocator while a scan is active, and counts those still holding one
// of the given byte strings: a secret left behind in released memory. Outside a
// scan those frees zero their blocks, so stale copies cannot show up later; the
// secrets themselves must therefore never pass through other allocators (Qt
// containers) in the test that looks for them.
class SecretScan {
public:
    explicit SecretScan(std::initializer_list<std::string_view> secrets);
    ~SecretScan();
    int leaks() const;
    // False when OpenSSL's allocations could not be watched.
    static bool watchesOpenSsl();
};
