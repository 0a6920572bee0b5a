/*
 * Replaces the global operator new and delete and OpenSSL's allocator hooks so that every freed
 * heap block passes through inspectAndFree. While a SecretScan is alive, that function counts the
 * registered secrets found in the block. It always zeroes the whole usable block before freeing
 * it. Allocation is routed through malloc so that free() can release every block.
 */
#include "SecretScan.h"
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <new>
#include <openssl/crypto.h>
#include <string>
#include <vector>

namespace {
std::atomic<bool> active{false};
std::atomic<int> found{0};
std::mutex secretsMutex;
// A function-local static is built on first use, so a delete that runs during static
// initialization still finds a constructed list.
std::vector<std::string>& secrets() { static std::vector<std::string> s; return s; }

void inspectAndFree(void* block) {
    if (!block) return;
    // The usable size can exceed the requested size, so the scan and the zeroing cover every byte
    // the block can hold.
    const size_t size = malloc_usable_size(block);
    if (active.load()) {
        std::lock_guard<std::mutex> lock(secretsMutex);
        for (const std::string& secret : secrets())
            if (!secret.empty() && memmem(block, size, secret.data(), secret.size())) ++found;
    }
    std::memset(block, 0, size);
    std::free(block);
}

void* watchedMalloc(size_t n, const char*, int) { return std::malloc(n); }
void watchedFree(void* block, const char*, int) { inspectAndFree(block); }
void* watchedRealloc(void* block, size_t n, const char*, int) {
    // Copy and free by hand, so the old block passes the inspection too.
    if (!block) return std::malloc(n);
    // A zero-size realloc still returns a one-byte block rather than freeing.
    void* fresh = std::malloc(n ? n : 1);
    if (!fresh) return nullptr;
    const size_t old = malloc_usable_size(block);
    std::memcpy(fresh, block, old < n ? old : n);
    inspectAndFree(block);
    return fresh;
}

// Installed before main, ahead of any OpenSSL allocation.
const bool opensslWatched = CRYPTO_set_mem_functions(watchedMalloc, watchedRealloc, watchedFree) == 1;
}

// new and delete come as a pair: blocks the scan frees with free() must come from malloc(),
// also under AddressSanitizer, which tells apart operator new's blocks from malloc's.
void* operator new(size_t n) {
    // A zero-byte request is raised to one byte so that every new returns a distinct non-null
    // block.
    if (void* block = std::malloc(n ? n : 1)) return block;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    if (void* block = std::malloc(n ? n : 1)) return block;
    throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* block, const std::nothrow_t&) noexcept { inspectAndFree(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { inspectAndFree(block); }
void operator delete(void* block) noexcept { inspectAndFree(block); }
void operator delete[](void* block) noexcept { inspectAndFree(block); }
void operator delete(void* block, size_t) noexcept { inspectAndFree(block); }
void operator delete[](void* block, size_t) noexcept { inspectAndFree(block); }

SecretScan::SecretScan(std::initializer_list<std::string_view> list) {
    {
        std::lock_guard<std::mutex> lock(secretsMutex);
        secrets().clear();
        for (std::string_view s : list) secrets().emplace_back(s);
    }
    // The count is reset and scanning turned on only after the list is complete, so frees during
    // registration are not counted.
    found = 0;
    active = true;
}

SecretScan::~SecretScan() { active = false; }

int SecretScan::leaks() const { return found.load(); }

bool SecretScan::watchesOpenSsl() { return opensslWatched; }
