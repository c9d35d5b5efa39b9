/*
 * Feeds synthesised sines and noise through the Mixer and its Limiter and measures the samples
 * that come out, with no audio device. A test starts voices, pulls output with MixSeconds() and
 * then looks at the peak, the RMS level or the number of voices left. Time passes for a mixer only
 * as samples are pulled from it, so the seconds given to MixSeconds() are its whole clock. The
 * inputs are computed or drawn from a fixed seed, so a run can be repeated exactly.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"

namespace {

using engine::Mixer;
using engine::SoundBus;

constexpr int kRate = 44100;

// The default 441 Hz has a period of exactly 100 samples at 44100, which keeps positions in the
// wave easy to work out.
engine::Sound Sine(float amplitude, float seconds, float frequency = 441.0f) {
    engine::Sound sound;
    sound.name = "sine";
    sound.rate = kRate;
    sound.samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * static_cast<float>(i) / kRate);
    return sound;
}

// Full-scale noise, as loud as a shot gets: every sample at the edge half the time.
engine::Sound Gunfire(unsigned seed) {
    // Stored at half the mixer's rate, so playing it also exercises resampling. The 11025 samples
    // last half a second. Doubling a draw from -1 to 1 and clamping it puts about half the samples
    // at full scale.
    engine::Sound sound;
    sound.name = "gunfire";
    sound.rate = 22050;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> draw(-1.0f, 1.0f);
    for (int i = 0; i < 22050 / 2; ++i) sound.samples.push_back(std::clamp(draw(random) * 2.0f, -1.0f, 1.0f));
    return sound;
}

// Pulls the output in blocks of 1024 as a device might, the last one shorter: 0.1 s is 4410
// samples, four full blocks and one of 314. For 0 seconds nothing is mixed and the result is
// empty.
std::vector<float> MixSeconds(Mixer& mixer, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t at = 0; at < out.size(); at += 1024)
        mixer.Mix(std::span<float>(out).subspan(at, std::min<std::size_t>(1024, out.size() - at)));
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float x : samples) peak = std::max(peak, std::abs(x));
    return peak;
}

// One crowd of sounds to start; a stagger of 0 starts them all before the first block is mixed.
struct LoudnessCase {
    const char* what;
    int voices;       // started together
    float amplitude;  // of each, where a sine; 0: gunfire
    float staggerSeconds;
};

class MixerLoudnessTest : public testing::TestWithParam<LoudnessCase> {};

// However many loud sounds meet, no sample of the sum reaches past the limiter's ceiling.
TEST_P(MixerLoudnessTest, NoSampleLeavesBeyondTheCeiling) {
    const LoudnessCase& c = GetParam();
    std::vector<engine::Sound> sounds;
    // The sines take turns at 441, 882 and so on up to 2205 Hz, while each burst of gunfire has a
    // seed of its own, so the voices are not copies of one another. The list is complete before
    // the first Start, so no growth of the vector moves a sound that is already playing.
    for (int v = 0; v < c.voices; ++v)
        sounds.push_back(c.amplitude > 0.0f ? Sine(c.amplitude, 0.5f, 441.0f * static_cast<float>(1 + v % 5)) : Gunfire(static_cast<unsigned>(v)));
    Mixer mixer(kRate);
    std::vector<float> out;
    for (const engine::Sound& sound : sounds) {
        mixer.Start(sound, 0, SoundBus::World, 1.0f);
        const std::vector<float> part = MixSeconds(mixer, c.staggerSeconds);
        out.insert(out.end(), part.begin(), part.end());
    }
    // Longer than the half second a sound lasts, so the last one started is heard to its end.
    const std::vector<float> rest = MixSeconds(mixer, 0.6f);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_LE(Peak(out), engine::Limiter::defaultCeiling + 1e-6f);
    EXPECT_GT(Peak(out), 0.05f) << "heard at all";
}

INSTANTIATE_TEST_SUITE_P(Table, MixerLoudnessTest,
                         testing::Values(LoudnessCase{"one quiet sine", 1, 0.2f, 0.0f},
                                         LoudnessCase{"one full-scale sine", 1, 1.0f, 0.0f},
                                         LoudnessCase{"four full-scale sines at once", 4, 1.0f, 0.0f},
                                         LoudnessCase{"a burst of gunfire, every voice", Mixer::maxVoices, 0.0f, 0.01f},
                                         LoudnessCase{"gunfire all at once", Mixer::maxVoices, 0.0f, 0.0f}),
                         [](const testing::TestParamInfo<LoudnessCase>& test) {
                             std::string name = test.param.what;
                             for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Below the ceiling the limiter only delays: a quiet sound comes out as it went in, with headroom.
TEST(MixerTest, AQuietSoundPassesUntouched) {
    const engine::Sound sound = Sine(0.8f, 0.2f);
    Mixer mixer(kRate);
    mixer.Start(sound, 0, SoundBus::World, 1.0f);
    const std::vector<float> out = MixSeconds(mixer, 0.25f);
    // The limiter's look-ahead of 1.5 ms is 66.15 samples here, rounded to 66; the output lags by
    // one less, 65 samples.
    const auto delay = static_cast<std::size_t>(std::round(0.0015f * kRate)) - 1;
    // Steps of 97 share no factor with the wave's period of 100, so the samples compared fall on
    // ever different points of the wave rather than on the same few.
    for (std::size_t i = 0; i < sound.samples.size(); i += 97)
        ASSERT_NEAR(out[i + delay], sound.samples[i] * Mixer::headroom, 1e-5f) << "sample " << i;
    EXPECT_EQ(mixer.Voices(), 0) << "a one-shot that has run out leaves";
}

TEST(LimiterTest, AStepOfGainIsSmoothedAndTheLoudPartHeldAtTheCeiling) {
    engine::Limiter limiter(kRate);
    // A quiet half and then a step to 4.0, far over the ceiling, processed in place in a single
    // call.
    std::vector<float> samples(2000, 0.1f);
    std::fill(samples.begin() + 1000, samples.end(), 4.0f);
    limiter.Process(samples);
    for (float x : samples) EXPECT_LE(std::abs(x), limiter.Ceiling() + 1e-6f);
    // After nearly a thousand loud samples the gain has settled at the ceiling divided by 4, so
    // the last sample sits on the ceiling and not somewhere below it.
    EXPECT_NEAR(samples.back(), limiter.Ceiling(), 1e-4f);
    // The gain falls over the look-ahead before the step, not in one sample.
    for (std::size_t i = 900; i < 1000; ++i) EXPECT_LT(std::abs(samples[i + 1] - samples[i]), 0.01f) << i;
}

TEST(MixerTest, PitchResamplesAndLoopsRunUntilStopped) {
    const engine::Sound sound = Sine(0.5f, 0.1f);
    Mixer mixer(kRate);
    mixer.Start(sound, 0, SoundBus::World, 1.0f);
    // A nonzero id makes the voice a loop that SetPitch and Stop can find again; id 0 above is a
    // one-shot, which ends by itself after 0.1 s.
    mixer.Start(sound, 7, SoundBus::World, 1.0f);
    mixer.SetPitch(7, 2.0f);
    MixSeconds(mixer, 0.2f);
    EXPECT_EQ(mixer.Voices(), 1) << "the loop plays on, the one-shot has ended";
    // Stopping fades over 0.05 s and the voice counts until the fade is done: it is still there
    // after 0.04 s and gone after 0.06 s.
    mixer.Stop(7, 0.05f);
    MixSeconds(mixer, 0.04f);
    EXPECT_EQ(mixer.Voices(), 1) << "still fading";
    MixSeconds(mixer, 0.02f);
    EXPECT_EQ(mixer.Voices(), 0);
}

TEST(MixerTest, ABusFadesOutAloneAndItsGainGlides) {
    const engine::Sound sound = Sine(0.5f, 1.0f);
    Mixer mixer(kRate);
    mixer.Start(sound, 1, SoundBus::World, 1.0f);
    mixer.Start(sound, 2, SoundBus::Music, 1.0f);
    mixer.FadeOut(SoundBus::World, 0.1f);
    // A little longer than the fade of 0.1 s, so the world's voice has left. Both sounds are
    // loops, so neither could have ended by itself.
    MixSeconds(mixer, 0.12f);
    EXPECT_EQ(mixer.Voices(), 1) << "the music plays on";
    mixer.SetBusGain(SoundBus::Music, 0.0f);
    std::vector<float> block(1024);
    mixer.Mix(block);
    EXPECT_GT(std::abs(block[20]), 0.0f) << "glides down over the block instead of a click";
    mixer.Mix(block);
    // The first 65 or so samples still come out of the limiter's delay from the block before;
    // starting at 100 leaves them behind.
    EXPECT_EQ(Peak({block.begin() + 100, block.end()}), 0.0f) << "silent past the limiter's look-ahead";
}

// Root mean square, a measure of loudness over the whole stretch rather than of its highest
// sample. The list must not be empty, or the division gives NaN.
double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float x : samples) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// A gun held down starts shot after shot over the ones still ringing: eight of them together are
// not much louder than one, where plain copies would be nearly three times as loud.
TEST(MixerTest, CopiesOfOneSoundStackLittleLouderThanOne) {
    const engine::Sound shot = Gunfire(1);
    Mixer one(kRate), held(kRate);
    one.Start(shot, 0, SoundBus::World, 0.2f);
    const double single = Rms(MixSeconds(one, 0.1f));
    // Eight starts 0.03 s apart span 0.24 s, less than the sound's half second, so all eight are
    // still ringing when the level is measured. Shifted noise adds by power, so plain copies would
    // reach the square root of 8, about 2.8 times one.
    for (int copy = 0; copy < 8; ++copy) {
        held.Start(shot, 0, SoundBus::World, 0.2f);
        MixSeconds(held, 0.03f);
    }
    const double stacked = Rms(MixSeconds(held, 0.1f));
    EXPECT_GT(stacked, single * 1.3) << "louder, for more is firing";
    EXPECT_LT(stacked, single * 2.0);
}

TEST(MixerTest, EveryVoiceBusyTheNextIsNotHeard) {
    const engine::Sound sound = Sine(0.1f, 1.0f);
    Mixer mixer(kRate);
    // Goes round once more than there are voices. The ids begin at 1 because 0 would mean a
    // one-shot, and nothing is mixed, so no voice can free itself for the extra start.
    for (int v = 0; v <= Mixer::maxVoices; ++v) mixer.Start(sound, v + 1, SoundBus::World, 1.0f);
    EXPECT_EQ(mixer.Voices(), Mixer::maxVoices);
}

}  // namespace
