// The plugin claims hard real-time capability: once activated, its run() allocates nothing.
// Every allocation in this process goes through the operator new below (the plugin, opened as
// the servers open it, binds to it too) and is counted while the plugin runs.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <ladspa.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

namespace {
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};

void* allocate(std::size_t size, std::size_t alignment = 0) {
    if (counting) ++allocations;
    void* p = alignment
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocate(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocate(size, std::size_t(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr unsigned long kRate = 48000, kBlock = 1024, kLonger = 16384;

TEST(TonePluginRealTime, RunAllocatesNothingSteadyGlidingAfterARewindOrOnALongerBlock) {
    void* library = dlopen(QUILL_TONE_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto entry =
        reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(library, "ladspa_descriptor"));
    ASSERT_NE(entry, nullptr);
    const LADSPA_Descriptor* d = entry(0);
    ASSERT_TRUE(LADSPA_IS_HARD_RT_CAPABLE(d->Properties));

    std::vector<float> in(kLonger), out(kLonger);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = float(std::sin(2 * std::numbers::pi * 100 * double(i) / kRate));
    float bass = 15, treble = 15;
    LADSPA_Handle h = d->instantiate(d, kRate);
    ASSERT_NE(h, nullptr);
    d->connect_port(h, 0, in.data());
    d->connect_port(h, 1, out.data());
    d->connect_port(h, 2, &bass);
    d->connect_port(h, 3, &treble);
    d->activate(h);

    const auto counted = [&](auto&& what) {
        allocations = 0;
        counting = true;
        what();
        counting = false;
        return allocations.load();
    };
    const auto blocks = [&](int count, unsigned long length = kBlock) {
        for (int k = 0; k < count; ++k) d->run(h, length);
    };
    EXPECT_EQ(counted([&] { blocks(50); }), 0) << "steady";
    EXPECT_EQ(counted([&] {
                  for (int k = 0; k < 30; ++k) {
                      bass = float(-14 + k);  // a drag: a new gain every block
                      blocks(1);
                  }
              }),
              0)
        << "gliding";
    // PulseAudio's rewind: the plugin activated again, the stretch played again. The first one
    // makes the history (which shows that the plugin's allocations are counted here); after it
    // no rewind allocates, in activate or in run.
    EXPECT_GT(counted([&] { d->activate(h); }), 0) << "the first rewind makes the history";
    EXPECT_EQ(counted([&] { blocks(20); }), 0) << "after the first rewind";
    EXPECT_EQ(counted([&] {
                  d->activate(h);
                  bass = 3;
                  blocks(20);
              }),
              0)
        << "a rewind with a new gain";
    EXPECT_EQ(counted([&] { blocks(3, kLonger); }), 0) << "a block longer than any before";
    d->cleanup(h);
    dlclose(library);
}

}  // namespace
