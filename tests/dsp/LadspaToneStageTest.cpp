// The plugin as the sound servers see it: opened from its file, its one descriptor read, a
// copy run with control values that another program may have set.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <ladspa.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace {

class Plugin : public ::testing::Test {
protected:
    void SetUp() override {
        library = dlopen(QUILL_TONE_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto entry =
            reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(library, "ladspa_descriptor"));
        ASSERT_NE(entry, nullptr);
        descriptor = entry(0);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(entry(1), nullptr) << "one plugin in the file";
    }
    void TearDown() override {
        if (library) dlclose(library);
    }

    unsigned long port(const char* name) const {
        for (unsigned long i = 0; i < descriptor->PortCount; ++i)
            if (std::strcmp(descriptor->PortNames[i], name) == 0) return i;
        ADD_FAILURE() << "no port " << name;
        return 0;
    }

    void connect(LADSPA_Handle h, const float* input, float* output, float* bass, float* treble) {
        descriptor->connect_port(h, port("In"), const_cast<float*>(input));
        descriptor->connect_port(h, port("Out"), output);
        descriptor->connect_port(h, port("Bass"), bass);
        descriptor->connect_port(h, port("Treble"), treble);
    }

    void* library = nullptr;
    const LADSPA_Descriptor* descriptor = nullptr;
};

TEST_F(Plugin, NamesWhatTheServersAreToldAndRunsAsTheyRunIt) {
    // The filters load it by this label and set these controls by name.
    EXPECT_STREQ(descriptor->Label, "quillotrope_tone");
    const unsigned long in = port("In"), out = port("Out"), bass = port("Bass"),
                        treble = port("Treble");
    EXPECT_TRUE(LADSPA_IS_PORT_AUDIO(descriptor->PortDescriptors[in]) &&
                LADSPA_IS_PORT_INPUT(descriptor->PortDescriptors[in]));
    EXPECT_TRUE(LADSPA_IS_PORT_AUDIO(descriptor->PortDescriptors[out]) &&
                LADSPA_IS_PORT_OUTPUT(descriptor->PortDescriptors[out]));
    for (const unsigned long control : {bass, treble}) {
        EXPECT_TRUE(LADSPA_IS_PORT_CONTROL(descriptor->PortDescriptors[control]));
        EXPECT_EQ(descriptor->PortRangeHints[control].LowerBound, -14);
        EXPECT_EQ(descriptor->PortRangeHints[control].UpperBound, 15);
    }

    // A full-scale 50 Hz sine under each control value a program might send: what comes out
    // is a number and no louder than full scale; a value that is no number keeps the last one.
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {15, 1e30f, -1e30f, inf, -inf, nan, 0};
    LADSPA_Handle handle = descriptor->instantiate(descriptor, 48000);
    ASSERT_NE(handle, nullptr);
    std::vector<float> input(4800), output(4800);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = float(std::sin(2 * std::numbers::pi * 50 * double(i) / 48000));
    float bassValue = 0, trebleValue = 0;
    connect(handle, input.data(), output.data(), &bassValue, &trebleValue);
    descriptor->activate(handle);
    for (const float v : values) {
        bassValue = trebleValue = v;
        for (int cycle = 0; cycle < 5; ++cycle) {
            descriptor->run(handle, input.size());
            ASSERT_TRUE(std::all_of(output.begin(), output.end(),
                                    [](float s) { return std::isfinite(s) && std::abs(s) <= 1; }))
                << "with the controls at " << v;
        }
    }
    descriptor->cleanup(handle);
}

// A rate whose stage no memory holds: no instance, so the server's load fails and says so; an
// exception out of the plugin would abort the server. A rate whose stage fits but whose rewind
// history does not (4 GHz: 1.3 GB of limiter, 450 GB of history) plays on without the history.
// In a child process, as a server would run under `ulimit -v 4000000`.
TEST_F(Plugin, ARateWhoseStageCannotBeAllocatedGivesNoInstanceAndNeverAbortsTheHost) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto underTheLimit = [this] {
        const rlimit limit{4'000'000'000, 4'000'000'000};
        if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
        for (const unsigned long rate : {40'000'000'000ul, ~0ul}) {
            if (LADSPA_Handle h = descriptor->instantiate(descriptor, rate)) {
                descriptor->cleanup(h);
                std::_Exit(3);  // made after all
            }
        }
        LADSPA_Handle h = descriptor->instantiate(descriptor, 4'000'000'000ul);
        if (!h) std::_Exit(4);
        std::vector<float> samples(1024, 0.5f);
        float bass = 15, treble = 15;
        connect(h, samples.data(), samples.data(), &bass, &treble);
        descriptor->activate(h);
        descriptor->run(h, samples.size());
        descriptor->activate(h);  // PulseAudio's rewind: the history does not fit
        descriptor->run(h, samples.size());
        descriptor->cleanup(h);
        std::_Exit(0);
    };
#if !defined(__SANITIZE_ADDRESS__)  // whose shadow memory does not fit under the limit
    EXPECT_EXIT(underTheLimit(), testing::ExitedWithCode(0), "");
#else
    (void)underTheLimit;
#endif
    // Every rate a host might give, even absurd ones, gives an instance that plays numbers.
    for (const unsigned long rate : {1ul, 8000ul, 22050ul, 384000ul}) {
        LADSPA_Handle h = descriptor->instantiate(descriptor, rate);
        ASSERT_NE(h, nullptr) << rate;
        std::vector<float> input(4096), output(4096);
        for (std::size_t i = 0; i < input.size(); ++i) input[i] = float(std::sin(0.3 * double(i)));
        float bass = 15, treble = 15;
        connect(h, input.data(), output.data(), &bass, &treble);
        descriptor->activate(h);
        for (int cycle = 0; cycle < 10; ++cycle) descriptor->run(h, input.size());
        EXPECT_TRUE(std::all_of(output.begin(), output.end(),
                                [](float s) { return std::isfinite(s) && std::abs(s) <= 1; }))
            << rate << " Hz";
        descriptor->cleanup(h);
    }
}

}  // namespace
