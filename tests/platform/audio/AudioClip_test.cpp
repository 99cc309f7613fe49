/*
 * Loads missing, damaged and good sound files and checks that each failure gives null and exactly
 * one error naming the file. The damaged files are tried with a device and without one, because
 * the two cases read clips differently.
 */
#include <string>
#include <vector>

#include "AudioTest.h"

using namespace Engine;
using namespace AudioTests;

namespace {

class AudioClipTest : public AudioTest {};

TEST_F(AudioClipTest, AMissingClipIsOneErrorNamingIt) {
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/missing"), nullptr);
    EXPECT_EQ(console.On(LogChannel::Error),
              (std::vector<std::string>{"Resources.Load: there is no asset 'sounds/missing' in " +
                                        Resources::root() + "."}));
}

/// Clips are decoded with a device open and only read without one: both ways refuse bad files.
class BadClipTest : public AudioDeviceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadClipTest, ADamagedOrForeignFileIsOneErrorNamingItAndAGoodOneStillLoads) {
    // The driver must be chosen before the first load, since it decides how clips are read.
    UseDriver(GetParam());
    const std::string good = WavBytes(0.1);
    struct BadFile {
        const char* name;
        std::string bytes;
    };
    // Cuts of one good file: 20 bytes end inside the header, 44 keep the header alone, and 100
    // leave 56 bytes of samples, fewer than the header promises.
    const std::vector<BadFile> files{{"empty", ""},
                                     {"text", "not a sound at all"},
                                     {"cutInTheHeader", good.substr(0, 20)},
                                     {"noSamples", good.substr(0, 44)},
                                     {"cutInTheSamples", good.substr(0, 100)}};
    for (const BadFile& bad : files) {
        SCOPED_TRACE(bad.name);
        console.Clear();
        const std::string file = Write(std::string("sounds/") + bad.name + ".wav", bad.bytes);
        EXPECT_EQ(Resources::Load(std::string("sounds/") + bad.name), nullptr);
        const auto errors = console.On(LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Finding the text at position 0 means the message starts with it; the reason in brackets
        // is left open.
        EXPECT_EQ(errors[0].rfind(file + ": not a readable WAV sound (", 0), 0u) << errors[0];
    }
    EXPECT_NE(LoadClip("fine", 0.1), nullptr);
}

// The second name matches no driver, which gives the run without a device.
INSTANTIATE_TEST_SUITE_P(DeviceAndSilence, BadClipTest, ::testing::Values("dummy", "no-such-driver"));

} // namespace
