#include "platform/audio/AudioSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundBankLoader.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/support/SoundMeasures.h"
#include "tests/support/TestWorld.h"

namespace {
AudioClipRef clipOf(float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = 22050;
    c->samples.assign(static_cast<size_t>(seconds * 22050.0f), 0.1f);
    return c;
}

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

AudioSource& addSource(Scene& s, AudioClipRef clip, bool loop = false) {
    return s.createObject("Speaker").addComponent<AudioSource>(std::move(clip), 1.0f, loop);
}
}  // namespace

// Playing follows the clip's length in real time, whether or not a device is open; the
// device's mixer drops the voice once it has played out.
TEST(AudioSource, PlayingFollowsTheClipLengthInRealTime) {
    for (bool withDevice : {true, false}) {
        SCOPED_TRACE(withDevice ? "dummy device" : "no Audio at all");
        auto audio = withDevice ? std::make_unique<Audio>() : nullptr;  // SDL_AUDIODRIVER=dummy
        TestWorld w([](Scene&) {});
        AudioSource& src = addSource(w.scene(), clipOf(0.4f));
        EXPECT_FALSE(src.isPlaying());
        auto start = std::chrono::steady_clock::now();
        src.play();
        EXPECT_TRUE(src.isPlaying());
        sleepFor(0.05);
        // A busy machine may oversleep: the clip may only be over once 0.4 s have passed.
        bool early = std::chrono::steady_clock::now() - start < std::chrono::milliseconds(350);
        if (early) {
            EXPECT_TRUE(src.isPlaying());
        }
        EXPECT_GT(src.time(), 0.04f);
        sleepFor(0.45);
        EXPECT_FALSE(src.isPlaying());
        if (audio && audio->hasDevice()) {
            // The dummy driver consumes samples in real time too, on its own thread.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (audio->mixer().activeVoices() != 0 &&
                   std::chrono::steady_clock::now() < deadline) {
                sleepFor(0.01);
            }
            EXPECT_EQ(audio->mixer().activeVoices(), 0);
        }
    }
}

TEST(AudioSource, LoopsStopsAndStopsWithItsObject) {
    Audio audio;
    TestWorld w([](Scene&) {});
    AudioSource& hum = addSource(w.scene(), SoundBank::get("laserHum"), true);
    hum.play();
    sleepFor(0.05);
    ASSERT_TRUE(hum.isPlaying());
    hum.stop();
    EXPECT_FALSE(hum.isPlaying());

    hum.play();
    EXPECT_EQ(audio.mixer().activeVoices(), 1);
    hum.gameObject().setActive(false);  // deactivating the object silences it
    EXPECT_FALSE(hum.isPlaying());
    EXPECT_EQ(audio.mixer().activeVoices(), 0);

    AudioSource& onAwake = addSource(w.scene(), clipOf(1.0f));
    onAwake.playOnAwake = true;
    onAwake.gameObject().setActive(false);
    onAwake.gameObject().setActive(true);
    EXPECT_TRUE(onAwake.isPlaying());
    w.scene().destroy(onAwake.gameObject());
    w.frames(1);
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
}

// A one-shot plays on a detached voice at its object's point: destroying the object (here
// an effect gone after 0.3 s) does not cut it; it ends with its clip, then is forgotten.
TEST(AudioSource, OneShotsOutliveTheirObject) {
    for (bool withDevice : {true, false}) {
        SCOPED_TRACE(withDevice ? "dummy device" : "silent");
        Audio audio(!withDevice);
        TestWorld w([](Scene&) {});
        w.engine().addModule(audio);
        AudioSource* made = nullptr;
        {
            Scene::BuildScope build(w.scene());
            GameObject& effect = w.scene().createObject("Effect");
            effect.transform().setPosition({3, 0, -4});
            made = &effect.addComponent<AudioSource>(clipOf(0.6f));
            made->oneShotOnAwake = true;  // plays as it is created
            made->spatial = true;
        }
        AudioSource& src = *made;
        GameObject& effect = src.gameObject();
        ASSERT_EQ(audio.detachedVoices(), 1);
        Mixer::VoiceId boom = src.playOneShot(src.clip);  // and once more by hand
        ASSERT_NE(boom, 0u);
        EXPECT_EQ(*audio.positionOf(boom), glm::vec3(3, 0, -4));
        auto start = std::chrono::steady_clock::now();
        w.scene().destroy(effect, 0.3f);
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(350))
            w.frames(1);
        ASSERT_TRUE(w.scene().objects().empty());
        if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(550)) {
            EXPECT_TRUE(audio.isPlaying(boom));
            EXPECT_EQ(audio.detachedVoices(), 2);
        }
        sleepFor(0.65);
        EXPECT_FALSE(audio.isPlaying(boom));
        w.frames(1);
        EXPECT_EQ(audio.detachedVoices(), 0);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (audio.mixer().activeVoices() != 0 && std::chrono::steady_clock::now() < deadline)
            sleepFor(0.01);
        EXPECT_EQ(audio.mixer().activeVoices(), 0);
        w.engine().removeModule(audio);
    }
}

// A spatial source is heard from the listener on the camera: rendered through the mixer,
// one to the listener's right is louder in the right ear, and as it moves round to the left
// (and the listener's ear follows the frame) the ears swap; far off it falls silent. A
// source that is not spatial sounds the same in both ears wherever it is.
TEST(AudioSource, SpatialSourcesAreHeardFromTheListener) {
    Audio audio(true);  // mixed here, by the test, as the device would
    TestWorld w([](Scene&) {});
    w.engine().addModule(audio);
    GameObject& ear = w.scene().createObject("Camera");
    ear.addComponent<AudioListener>();
    auto tone = std::make_shared<AudioClip>();
    tone->samples.resize(22050);
    for (size_t i = 0; i < tone->samples.size(); ++i)
        tone->samples[i] = 0.5f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / 22050.0f);
    AudioSource& src =
        w.scene().createObject("Speaker").addComponent<AudioSource>(tone, 1.0f, true);
    src.spatial = true;
    src.transform().setPosition({3, 0, 2});
    src.play();
    auto ears = [&] {
        auto out = soundcheck::render(audio.mixer(), 0.1f);
        auto tail = std::vector<float>(out.begin() + static_cast<long>(out.size() / 2), out.end());
        return std::pair{soundcheck::level(soundcheck::channel(tail, 2, 0)).rms,
                         soundcheck::level(soundcheck::channel(tail, 2, 1)).rms};
    };
    auto [left, right] = ears();  // placed as it starts, before any frame
    EXPECT_GT(right, 1.6f * left);
    EXPECT_NEAR(right, 0.5f / std::sqrt(2.0f), 0.02f);

    src.transform().setPosition({-3, 0, 2});
    w.frames(1);
    std::tie(left, right) = ears();
    EXPECT_GT(left, 1.6f * right);

    ear.transform().setEulerAngles({0, 180, 0});  // turned round: the source is on the right
    w.frames(1);
    std::tie(left, right) = ears();
    EXPECT_GT(right, 1.6f * left);

    src.transform().setPosition({0, 0, -100});
    w.frames(1);
    std::tie(left, right) = ears();
    EXPECT_LT(right + left, 1e-3f);

    src.spatial = false;
    src.play();
    std::tie(left, right) = ears();
    EXPECT_NEAR(left, right, 1e-4f);
    EXPECT_NEAR(right, 0.5f / std::sqrt(2.0f), 0.02f);
    w.engine().removeModule(audio);
}

// Paused (the app in the background), a sound neither plays on nor ends.
TEST(Audio, PauseHoldsTheClock) {
    Audio audio;
    TestWorld w([](Scene&) {});
    AudioSource& src = addSource(w.scene(), clipOf(0.3f));
    src.play();
    audio.setPaused(true);
    EXPECT_TRUE(audio.paused());
    sleepFor(0.4);
    EXPECT_TRUE(src.isPlaying());
    audio.setPaused(false);
    sleepFor(0.45);
    EXPECT_FALSE(src.isPlaying());
}

// A device goes on closing beside the game once its Audio is gone (SDL plays out its last
// buffers); SDL's audio shuts down when that is waited for, and a new device opens after.
TEST(Audio, ClosingGoesOnBesideTheGameAndEndsWhenWaitedFor) {
    Audio::finishClosing();
    {
        Audio audio;
        if (!audio.hasDevice()) GTEST_SKIP() << "no audio device here";
        TestWorld w([](Scene&) {});
        addSource(w.scene(), clipOf(0.3f), true).play();
        sleepFor(0.05);  // the device's callback mixes the loop meanwhile
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    Audio::finishClosing();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    Audio again;
    EXPECT_TRUE(again.hasDevice());
}

TEST(Audio, WithoutADeviceRunsSilentWithOneClearLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        Audio audio;
        EXPECT_FALSE(audio.hasDevice());
        TestWorld w([](Scene&) {});
        AudioSource& src = addSource(w.scene(), clipOf(0.5f));
        src.play();
        EXPECT_TRUE(src.isPlaying());
    }
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    int lines = 0;
    for (const auto& e : log.entries()) {
        if (e.tag == "audio") ++lines;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.contains("no audio device; running silent"));
}

// Every sound of the bank exists, is short, is not silent, stays below full scale, and
// comes out of silence and goes back into it without a click; the loops join their end to
// their start and come in smoothly when started.
TEST(SoundBank, EverySoundIsSynthesisedAndWellFormed) {
    ASSERT_EQ(SoundBank::names().size(), 21u);
    for (std::string_view name : SoundBank::names()) {
        SCOPED_TRACE(std::string(name));
        AudioClipRef c = SoundBank::get(name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->sampleRate, Synth::kRate);
        EXPECT_GT(c->length(), 0.03f);
        EXPECT_LT(c->length(), 3.0f);
        float peak = 0.0f;
        for (float v : c->samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.91f);
        EXPECT_LT(std::abs(c->samples.back()), 0.05f);
        bool loops = name == "laserHum" || name == "heartbeat";
        if (loops) {
            EXPECT_LT(std::abs(c->samples.back() - c->samples.front()), 0.05f);
        }
        // As heard: a one-shot out of silence into silence; a loop started as a source
        // starts it.
        Audio audio(true);
        TestWorld w([](Scene&) {});
        AudioSource& src = addSource(w.scene(), c, loops);
        src.play();
        auto heard =
            soundcheck::channel(soundcheck::render(audio.mixer(), c->length() + 0.1f), 2, 0);
        heard.insert(heard.begin(), 2048, 0.0f);
        EXPECT_LT(soundcheck::clickScore(heard, 512), 8.0f);
    }
    LogCapture log;
    EXPECT_EQ(SoundBank::get("kazoo"), nullptr);
    EXPECT_TRUE(log.contains("kazoo"));
}

// The bank is not made while the first frame goes out; after it a worker makes every sound
// without anyone asking, and a sound asked for meanwhile is the one the worker keeps.
TEST(SoundBank, LoaderMakesTheBankAfterTheFirstFrame) {
    // The bank lives as long as the process: none made yet when this test runs alone, some
    // when earlier tests of the same run asked for them.
    const size_t before = SoundBank::madeCount();
    SoundBankLoader loader;
    EXPECT_EQ(SoundBank::madeCount(), before);
    loader.endOfFrame();
    AudioClipRef click = SoundBank::get("buttonClick");
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (SoundBank::madeCount() < SoundBank::names().size() &&
           std::chrono::steady_clock::now() < limit) {
        sleepFor(0.01);
    }
    EXPECT_EQ(SoundBank::madeCount(), SoundBank::names().size());
    EXPECT_EQ(SoundBank::get("buttonClick"), click);
    loader.endOfFrame();  // once made, later frames start nothing
}
