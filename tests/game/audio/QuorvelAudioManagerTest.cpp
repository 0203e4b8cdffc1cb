/*
 * Runs the audio manager against a backend that records each play and a clock moved by hand, so
 * that channel choice, fades and loading can be checked without a sound device. The fixture builds
 * an app, whose hooks decide which facilities exist, and then a manager on top of it. Tests ask
 * for sounds through the manager, step time with the fixture's helpers and read the recorded
 * plays. The clock, the preference store, the loader and the audio backend are shared by the whole
 * process, which is why they are reset or stopped around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioLoader.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/EmbeddedFiles.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/audio/AmbientSound.h"
#include "game/audio/ZelviAudioManager.h"
#include "game/core/ZelviApp.h"
#include "game/match/MatchSounds.h"
#include "tests/engine/audio/AudioTestFiles.h"

namespace zelvi {
namespace {

using engine::testing_audio::TempFolder;

// The game's application object with every audio facility switched on.
class FullAudioApp : public ZelviApp {
public:
    // Without this hook the manager makes no music channel and music requests come to nothing, so
    // the fade tests need this app and not the plain one.
    bool HasBackgroundMusic() override { return true; }
    bool HasAmbientSounds() override { return true; }
};

// Gives every sample the same value, since the tests depend on length and not on content. At 1000
// samples a second Tone(10) holds 10000 samples; a fraction of a sample is cut off by the cast.
engine::PcmData Tone(double seconds) {
    engine::PcmData pcm;
    pcm.sampleRate = 1000;
    pcm.samples.assign(static_cast<std::size_t>(seconds * 1000), 500);
    return pcm;
}

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

// Each test gets a fresh fixture and with it an empty list of recorded plays. The order of use is
// CreateApp, then CreateManager, then requests and frames.
class AudioManagerTest : public ::testing::Test {
protected:
    // Shared with the engine through UseBackend; the fixture keeps its own reference to read the
    // plays back.
    std::shared_ptr<engine::RecordingAudioBackend> rec = std::make_shared<engine::RecordingAudioBackend>();
    std::unique_ptr<engine::Element> appElement;
    // Declared after the app's element, so that it is also destroyed first should the fixture go
    // away without TearDown.
    std::unique_ptr<engine::Element> managerElement;
    // This pointer and the next one do not own anything. They point at components of the elements
    // above and must not be used once those elements are reset.
    QuorvelApp* app = nullptr;
    QuorvelAudioManager* manager = nullptr;

    void SetUp() override {
        // The clock and the store must be clean before an app or manager exists, because gallery
        // entries and the sound counter would otherwise carry over from an earlier test.
        engine::Time::ResetForTesting();
        Store().ResetForTesting();
        engine::Audio::UseBackend(rec);
    }
    void TearDown() override {
        // The manager goes while its app is still there. The loader is shut down only after both,
        // when neither can ask it for more work.
        managerElement.reset();
        appElement.reset();
        engine::AudioLoader::Instance().Shutdown();
        engine::Audio::Stop();
        Store().ResetForTesting();
    }

    // The element belongs to no scene, so OnStart is called by hand. Pass FullAudioApp to get the
    // music and ambient hooks.
    template <typename App = ZelviApp>
    void CreateApp() {
        appElement = std::make_unique<engine::Element>("App");
        App* a = appElement->AddComponent<App>();
        a->OnStart();
        app = a;
    }
    // The channel count has to be set before InitializeAudio builds the pool, and gallery entries
    // have to be in the store before they are registered here.
    template <typename Manager = QuorvelAudioManager>
    Manager* CreateManager(int channels = 3) {
        // On a second call this assignment destroys the old manager before the new component is
        // added. If both were alive at once, the new one would count as a duplicate and remove
        // itself.
        managerElement = std::make_unique<engine::Element>("AudioManager");
        auto* m = managerElement->AddComponent<Manager>();
        m->numCommonAudioChannels = channels;
        m->InitializeAudio();
        m->RegisterSoundsFromExternalGallery();
        manager = m;
        return m;
    }
    // One frame of dt seconds on the virtual clock.
    void Frame(double dt = 1.0 / 60.0) {
        // The clock moves before the frame begins, and finished loads are collected before the
        // manager updates, so that a clip which has landed is usable in the same frame.
        engine::Time::AdvanceVirtual(dt);
        engine::Time::BeginFrame();
        engine::AudioLoader::Instance().Poll();
        manager->OnUpdate();
        engine::TaskScheduler::ResumeDue();
    }
    // Takes an absolute time, not a step: At(1) followed by At(2) advances one second. Times must
    // therefore rise within a test. Unlike Frame, it updates neither the manager nor the loader.
    void At(double seconds) {
        engine::Time::AdvanceVirtual(seconds - engine::Time::RealTimeNow());
        engine::Time::BeginFrame();
    }
    // Lists names in the order of starting, with a repeated clip appearing once per play. These
    // are the names of clips, which can differ from the ids of the sounds.
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> names;
        for (const engine::RecordedPlay& p : rec->GetPlays()) names.push_back(p.clip);
        return names;
    }
};

// Clips of 10 s keep all three channels busy at 4 s, so the fourth effect has to take one over.
// The starts are at 1, 2 and 3 s, hence the channel started at 1 s is the one to go.
TEST_F(AudioManagerTest, AFullPoolCutsOffTheEffectStartedLongestAgo) {
    CreateApp();
    CreateManager(3);
    for (const char* id : {"a", "b", "c", "d"})
        manager->RegisterStockStaticSoundEffect(id, engine::AudioClip::Create(Tone(10), id), 1.0f);
    At(1);
    manager->PlaySoundEffect("a", 1);
    At(2);
    manager->PlaySoundEffect("b", 1);
    At(3);
    manager->PlaySoundEffect("c", 1);
    At(4);
    manager->PlaySoundEffect("d", 0.5f);
    std::vector<engine::RecordedPlay> plays = rec->GetPlays();
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[3].voice, plays[0].voice) << "the effect started at 1 s is replaced";
    EXPECT_FLOAT_EQ(plays[3].volume, 0.5f);
    EXPECT_TRUE(manager->GetCommonAudioChannels()[0].IsPlaying());
    // The reused channel carries the new start time, otherwise it would be chosen again at the
    // next full pool although its sound is the newest.
    EXPECT_FLOAT_EQ(manager->GetCommonAudioChannels()[0].lastStartTimestamp, 4.0f);

    // A channel that has finished is free again and goes first.
    At(12.5);  // b (2..12) is done, c (3..13) and d (4..14) still play
    manager->PlaySoundEffect("a", 1);
    EXPECT_EQ(rec->GetPlays().back().voice, plays[1].voice);
}

// The clock stands still between the three plays, so both channels have the same start time and
// only their order in the pool can decide. The third play has to land on the voice of the first.
TEST_F(AudioManagerTest, WithEqualStartsTheEarlierChannelInThePoolIsReused) {
    CreateApp();
    CreateManager(2);
    auto clip = engine::AudioClip::Create(Tone(10), "long");
    At(1);
    manager->PlaySound(clip, 1, 1);
    manager->PlaySound(clip, 1, 1);
    manager->PlaySound(clip, 1, 1);
    std::vector<engine::RecordedPlay> plays = rec->GetPlays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_NE(plays[0].voice, plays[1].voice);
    EXPECT_EQ(plays[2].voice, plays[0].voice);
}

TEST_F(AudioManagerTest, EmptyPoolMissingSoundsAndTheSwitchOffPlayNothing) {
    CreateApp();
    CreateManager(0);
    // The sound is registered with a valid clip, which leaves the empty pool as the sole reason
    // for silence.
    manager->RegisterStockStaticSoundEffect("x", engine::AudioClip::Create(Tone(1), "x"), 1.0f);
    manager->PlaySoundEffect("x", 1);
    EXPECT_TRUE(rec->GetPlays().empty()) << "no channel";
    // The new manager knows nothing of what was registered with the old one, so the sound is
    // registered again.
    CreateManager(2);
    manager->RegisterStockStaticSoundEffect("x", engine::AudioClip::Create(Tone(1), "x"), 1.0f);
    // A sound may be registered without a clip; playing it is then ignored, just like an unknown
    // id or a null clip.
    manager->RegisterStockStaticSoundEffect("noclip", nullptr, 1.0f);
    manager->PlaySoundEffect("unknown", 1);
    manager->PlaySoundEffect("noclip", 1);
    manager->PlaySound(nullptr, 1, 1);
    EXPECT_TRUE(rec->GetPlays().empty());
    app->SetSoundEnabled(false);
    manager->PlaySoundEffect("x", 1);
    // The switch has to hold for clips played directly too, not just for sounds looked up by id.
    manager->PlaySound(manager->FindAudioElementById("x")->Clip, 1, 1);
    EXPECT_TRUE(rec->GetPlays().empty());
    app->SetSoundEnabled(true);
    manager->PlaySoundEffect("x", 1);
    // Exactly one play in the whole test also shows that none of the refused requests was kept and
    // started later.
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"x"});
    // Stopping works whatever the switch says.
    app->SetSoundEnabled(false);
    manager->StopAllSounds();
    EXPECT_FALSE(manager->GetCommonAudioChannels()[0].IsPlaying());
}

// Follows the volume frame by frame through a full change of music. A fade takes half a second
// whatever the target, because the rate is twice the volume: 0.8 gives 1.6 per second, which is
// 0.8 / 30 per frame at 60 frames a second.
TEST_F(AudioManagerTest, AChangeOfMusicFadesOutThenInAtTheRightTimes) {
    CreateApp<FullAudioApp>();
    CreateManager(1);
    manager->RegisterBackgroundMusic("first", engine::AudioClip::Create(Tone(60), "first"), 1.0f);
    manager->RegisterBackgroundMusic("second", engine::AudioClip::Create(Tone(60), "second"), 1.25f);
    AudioChannel* music = manager->GetBackgroundMusicAudioChannel();
    ASSERT_NE(music, nullptr);

    manager->PlayBackgroundMusic("first", 0.8f, 0);
    EXPECT_TRUE(rec->GetPlays().empty()) << "nothing starts at once";
    // This frame only starts the clip at volume 0. The first step upwards comes with the next
    // frame, so 30 more are needed to reach the target.
    Frame();
    ASSERT_EQ(PlayedClips(), std::vector<std::string>{"first"});
    EXPECT_FLOAT_EQ(rec->GetPlays()[0].volume, 0.0f);
    EXPECT_EQ(manager->MusicState, BackgroundMusicState::FadeIn);
    EXPECT_FLOAT_EQ(manager->GetDeltaVolume(), 1.6f);
    // 0.8 per half second: Normal once 0.5 s of frames have gone by.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(manager->MusicState, BackgroundMusicState::FadeIn);
    // The volume is a sum of many small float steps, so it is compared with a tolerance instead of
    // exactly.
    EXPECT_NEAR(music->GetVolume(), 0.8f * 29 / 30, 1e-4);
    Frame();
    EXPECT_EQ(manager->MusicState, BackgroundMusicState::Normal);
    EXPECT_NEAR(music->GetVolume(), 0.8f, 1e-4);

    // New music: out at 1.6 per second, silent after 0.5 s (30 frames).
    manager->PlayBackgroundMusic("second", 0.5f, 2.0f);
    // This frame only switches to FadeOut and leaves the volume at 0.8. The 15 frames that follow
    // take off 15 * 1.6 / 60 = 0.4.
    Frame();
    EXPECT_EQ(manager->MusicState, BackgroundMusicState::FadeOut);
    EXPECT_FLOAT_EQ(manager->GetDeltaVolume(), 1.6f);
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_NEAR(music->GetVolume(), 0.4f, 1e-4) << "half way after a quarter second";
    for (int i = 0; i < 14; ++i) Frame();
    // After 29 of 30 steps 0.8 / 30, about 0.027, is left, so the fade must not be over yet.
    EXPECT_LT(music->GetVolume(), 0.03f);
    EXPECT_EQ(manager->MusicState, BackgroundMusicState::FadeOut);
    Frame();
    EXPECT_EQ(manager->MusicState, BackgroundMusicState::NoMusic);
    EXPECT_EQ(PlayedClips().size(), 1u) << "the new one waits for the next frame";
    Frame();
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"first", "second"}));
    engine::RecordedPlay second = rec->GetPlays()[1];
    EXPECT_FLOAT_EQ(second.volume, 0.0f);
    // The pitch comes from the registration, while the start offset of 2 s comes from the play
    // request. Music loops without being asked to.
    EXPECT_FLOAT_EQ(second.pitch, 1.25f);
    EXPECT_FLOAT_EQ(second.offset, 2.0f);
    EXPECT_TRUE(second.loop);
    // In at twice its own target per second: 0.5 reached after 0.5 s.
    EXPECT_FLOAT_EQ(manager->GetDeltaVolume(), 1.0f);
    for (int i = 0; i < 15; ++i) Frame();
    // At 1.0 per second 15 frames add 0.25, half of the new target.
    EXPECT_NEAR(music->GetVolume(), 0.25f, 1e-4);
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_EQ(manager->MusicState, BackgroundMusicState::Normal);
}

TEST_F(AudioManagerTest, StoppingDuringAFadeInFallsAtTheFadeInRate) {
    CreateApp<FullAudioApp>();
    CreateManager(1);
    manager->RegisterBackgroundMusic("m", engine::AudioClip::Create(Tone(60), "m"), 1.0f);
    AudioChannel* music = manager->GetBackgroundMusicAudioChannel();
    manager->PlayBackgroundMusic("m", 0.6f, 0);
    Frame();
    for (int i = 0; i < 15; ++i) Frame();  // 0.3 of 0.6
    EXPECT_NEAR(music->GetVolume(), 0.3f, 1e-4);
    manager->StopBackgroundMusic();
    // The state changes within the call itself, with no frame in between.
    EXPECT_EQ(manager->MusicState, BackgroundMusicState::FadeOut);
    EXPECT_FLOAT_EQ(manager->GetDeltaVolume(), 1.2f) << "the fade-in's rate is kept";
    for (int i = 0; i < 14; ++i) Frame();
    EXPECT_EQ(manager->MusicState, BackgroundMusicState::FadeOut);
    Frame();
    EXPECT_EQ(manager->MusicState, BackgroundMusicState::NoMusic) << "silent after a quarter second";
}

// A request is merely noted until the next update, so a later one in the same frame replaces it.
TEST_F(AudioManagerTest, TwoRequestsInOneFrameStartOnlyTheSecond) {
    CreateApp<FullAudioApp>();
    CreateManager(1);
    manager->RegisterBackgroundMusic("a", engine::AudioClip::Create(Tone(60), "a"), 1.0f);
    manager->RegisterBackgroundMusic("b", engine::AudioClip::Create(Tone(60), "b"), 1.0f);
    manager->PlayBackgroundMusic("a", 1, 0);
    manager->PlayBackgroundMusic("b", 1, 0);
    Frame();
    // The second frame would show a start of the first music if it had been queued instead of
    // replaced.
    Frame();
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"b"});
}

// Callers need not ask whether music exists: without a channel a play request does nothing and a
// stop returns 0.
TEST_F(AudioManagerTest, WithoutTheMusicHookThereIsNoMusicChannel) {
    CreateApp();
    CreateManager(1);
    manager->RegisterBackgroundMusic("a", engine::AudioClip::Create(Tone(60), "a"), 1.0f);
    manager->PlayBackgroundMusic("a", 1, 0);
    Frame();
    EXPECT_EQ(manager->GetBackgroundMusicAudioChannel(), nullptr);
    EXPECT_TRUE(rec->GetPlays().empty());
    EXPECT_FLOAT_EQ(manager->StopBackgroundMusic(), 0.0f);
}

// The manager picks up the ambient sounds present in the scene when OnSceneStarted is called,
// starts the looping ones and leaves the others to be played by id.
TEST_F(AudioManagerTest, AmbientSoundsOfTheSceneAreFoundAndLoopingOnesPlay) {
    CreateApp<FullAudioApp>();
    CreateManager(1);
    engine::SceneManager scenes;
    scenes.Register("Ambient", [](engine::Scene& scene) {
        // Both sources share this clip, so a play of the bell is recorded as \"wind\" as well.
        // That is why the later check counts plays and does not compare names.
        auto clip = engine::AudioClip::Create(Tone(5), "wind");
        for (auto [name, loop] : {std::pair{"wind", true}, std::pair{"bell", false}}) {
            engine::Element* e = scene.GetRoot()->AddChild(name);
            auto* source = e->AddComponent<engine::AudioSource>();
            source->SetClip(clip);
            // Set on both sources, yet only the looping one may sound at the start: the loop flag
            // of the ambient sound decides, not this one.
            source->playOnAwake = true;
            auto* ambient = e->AddComponent<AmbientSound>();
            ambient->audioSource = source;
            ambient->id = name;
            ambient->loop = loop;
        }
    });
    scenes.Load("Ambient");
    // The load has to be completed before the manager is told that the scene has started, or there
    // would be no ambient sounds to find.
    scenes.EndOfFrame();
    manager->OnSceneStarted();
    ASSERT_EQ(manager->GetAmbientAudioChannels().size(), 2u);
    EXPECT_EQ(manager->GetAmbientAudioChannels()[0].first, "wind");
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"wind"});
    EXPECT_TRUE(rec->GetPlays()[0].loop);
    manager->PlayAmbientSound("bell");
    manager->PlayAmbientSound("nothing");
    // One play is the wind from the start and one the bell; the unknown id adds none.
    EXPECT_EQ(PlayedClips().size(), 2u);
    scenes.UnloadAll();
}

// Entries are stored under SoundGallery/<index>/<field>, and reading stops at the first incomplete
// index. A gap left by a deletion would hide everything behind it, so later entries have to move
// down: two goes from 1 to 0 and three from 2 to 1.
TEST_F(AudioManagerTest, TheGalleryStaysDenseAfterDeletingTheFirstOfThreeAndSurvivesARestart) {
    TempFolder dir("zelvi-gallery");
    ASSERT_TRUE(Store().Open(dir.path.string()));
    CreateApp();
    CreateManager();
    const int addedBefore = app->GetNumExternalAddedSounds();
    manager->AddNewSoundToExternalGallery("One", "/sounds/one.wav", "id-one");
    manager->AddNewSoundToExternalGallery("Two", "/sounds/two.ogg", "id-two");
    manager->AddNewSoundToExternalGallery("Three", "/sounds/three.mp3", "id-three");
    EXPECT_EQ(manager->GetNumberOfSoundsInExternalGallery(), 3);
    EXPECT_EQ(app->GetNumExternalAddedSounds(), addedBefore + 3);

    manager->RemoveSoundFromExternalGallery("id-one");
    // An unknown id must leave the gallery as it is.
    manager->RemoveSoundFromExternalGallery("no-such-id");
    EXPECT_EQ(Store().GetString("SoundGallery/0/Id"), "id-two");
    EXPECT_EQ(Store().GetString("SoundGallery/0/FriendlyName"), "Two");
    EXPECT_EQ(Store().GetString("SoundGallery/0/Filename"), "/sounds/two.ogg");
    EXPECT_EQ(Store().GetString("SoundGallery/1/Id"), "id-three");
    // All keys of the vacated last slot have to go. If they stayed, three would be read twice, at
    // index 1 and at index 2.
    for (const char* field : {"Id", "FriendlyName", "Filename"})
        EXPECT_FALSE(Store().HasKey(std::string("SoundGallery/2/") + field)) << field;
    EXPECT_FALSE(manager->FindAudioElementById("id-one"));
    EXPECT_EQ(manager->GetNumberOfSoundsInExternalGallery(), 2);
    EXPECT_EQ(app->GetNumExternalAddedSounds(), addedBefore + 3) << "the counter counts additions only";

    // A restart: the store is written, closed and read back by a new process.
    ASSERT_TRUE(Store().Flush());
    managerElement.reset();
    appElement.reset();
    Store().Close();
    // Clears what is held in memory, so that whatever is found after reopening must have come from
    // the disk.
    Store().ResetForTesting();
    ASSERT_TRUE(Store().Open(dir.path.string()));
    CreateApp();
    CreateManager();
    std::vector<AudioElementPtr> gallery = manager->GetExternalGallery();
    ASSERT_EQ(gallery.size(), 2u);
    EXPECT_EQ(gallery[0]->Id, "id-two");
    EXPECT_EQ(gallery[0]->FriendlyName, "Two");
    EXPECT_EQ(gallery[0]->LoadType, eLoadType::DynamicExternal);
    EXPECT_EQ(gallery[1]->Id, "id-three");
    EXPECT_EQ(app->GetNumExternalAddedSounds(), addedBefore + 3);
    // The folder object ends with the test body, before TearDown runs, so the store has to let go
    // of its file here.
    Store().Close();
}

// Tells two kinds of bad entry apart: one whose keys exist but hold an empty value is passed over,
// while one with a key missing marks the end of the list.
TEST_F(AudioManagerTest, ReadingTheGalleryStopsAtAnIncompleteEntryAndSkipsEmptyOnes) {
    QuorvelAudioManager::SaveSoundToExternalGallery(0, "a", "A", "/a.wav");
    QuorvelAudioManager::SaveSoundToExternalGallery(1, "b", "", "/b.wav");
    QuorvelAudioManager::SaveSoundToExternalGallery(2, "c", "C", "/c.wav");
    // This entry is complete, so its absence from the result shows that reading ended at index 3
    // and did not merely skip it.
    QuorvelAudioManager::SaveSoundToExternalGallery(4, "e", "E", "/e.wav");
    Store().DeleteKey("SoundGallery/3/Filename");
    QuorvelAudioManager::SaveSoundToExternalGallery(3, "d", "D", "/d.wav");
    Store().DeleteKey("SoundGallery/3/Filename");
    CreateApp();
    CreateManager();
    std::vector<std::string> ids;
    for (const AudioElementPtr& e : manager->GetExternalGallery()) ids.push_back(e->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c"}));
}

TEST_F(AudioManagerTest, ANewSoundWithoutAnIdGetsThirtyTwoHexDigits) {
    CreateApp();
    CreateManager();
    // Leaving out the id makes the manager generate one. Adding only registers the sound; loading
    // its clip is a separate request.
    AudioElementPtr e = manager->AddNewSoundToExternalGallery("Mine", "/mine.wav");
    ASSERT_EQ(e->Id.size(), 32u);
    EXPECT_EQ(e->Id.find_first_not_of("0123456789abcdef"), std::string::npos) << e->Id;
    EXPECT_EQ(app->GetNumExternalAddedSounds(), 1);
    EXPECT_FALSE(e->Clip) << "its clip is not loaded yet";
    EXPECT_EQ(manager->AddNewSoundToExternalGallery("Again", "/again.wav")->Id.size(), 32u);
    EXPECT_NE(manager->GetExternalGallery()[1]->Id, e->Id);
}

// A damaged counter at the top of the int range must not overflow (undefined
// behaviour; in practice it would turn negative).
TEST_F(AudioManagerTest, ADamagedSoundCounterAtTheTopNeverOverflows) {
    // This is the largest 32-bit int. The counter has to stay there, and the sound must be added
    // all the same.
    Store().SetInt("misc/numexternaladdedsounds", 2147483647);
    CreateApp();
    CreateManager();
    manager->AddNewSoundToExternalGallery("Mine", "/mine.wav");
    EXPECT_EQ(app->GetNumExternalAddedSounds(), 2147483647);
    EXPECT_EQ(manager->GetExternalGallery().size(), 1u);
}

// Each file but the first fails in its own way, and none of them may block the caller or keep the
// good one from loading.
TEST_F(AudioManagerTest, BadExternalFilesLoadAsNoClipInTheBackground) {
    TempFolder dir("zelvi-external");
    ASSERT_TRUE(
        engine::testing_audio::WriteTone(dir.File("good.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5));
    std::string whole = engine::testing_audio::ReadBytes(dir.File("good.wav"));
    // A third of the file keeps the WAV header but loses most of the audio that the header
    // promises.
    engine::testing_audio::WriteBytes(dir.File("cut.wav"), whole.substr(0, whole.size() / 3));
    engine::testing_audio::WriteBytes(dir.File("empty.ogg"), "");
    engine::testing_audio::WriteBytes(dir.File("broken.ogg"), "OggS but nothing after it");
    engine::testing_audio::WriteBytes(dir.File("huge.wav"), whole.substr(0, 44));
    // Extends the bare header with zeros to 1 GiB, or 1073741824 bytes, to stand for a file far
    // too big to be taken in as a sound.
    ASSERT_EQ(truncate(dir.File("huge.wav").c_str(), 1ll << 30), 0);

    CreateApp();
    CreateManager(2);
    const char* files[] = {"good.wav", "cut.wav", "empty.ogg", "broken.ogg", "huge.wav", "missing.flac"};
    // The file name serves as friendly name and id too, so the checks below can look each sound up
    // by it.
    for (const char* f : files) manager->AddNewSoundToExternalGallery(f, dir.File(f), f);
    manager->LoadDynamicExternalSounds(manager->GetExternalGallery());
    // The call only queued the work: no clip yet, every element loading,
    // and a play now is silently dropped.
    for (const AudioElementPtr& e : manager->GetExternalGallery()) {
        EXPECT_FALSE(e->Clip) << e->Id;
        EXPECT_TRUE(e->IsLoading()) << e->Id;
    }
    manager->PlaySoundEffect("good.wav", 1);
    EXPECT_TRUE(rec->GetPlays().empty());

    ASSERT_TRUE(engine::AudioLoader::Instance().WaitIdle(30));
    // Waiting only lets the background work finish. The clips reach their elements when a frame
    // polls the loader.
    Frame();
    Frame(0.1);
    for (const char* f : files) {
        SCOPED_TRACE(f);
        AudioElementPtr e = manager->FindAudioElementById(f);
        EXPECT_FALSE(e->IsLoading());
        EXPECT_EQ(static_cast<bool>(e->Clip), std::string(f) == "good.wav");
    }
    int lines = 0;
    for (const std::string& line : app->GetDebugLogLines())
        lines += line.find("No sound from") != std::string::npos;
    EXPECT_EQ(lines, 5) << "one line per bad file";
    manager->PlaySoundEffect("good.wav", 1);
    manager->PlaySoundEffect("cut.wav", 1);
    // A single play also proves that the request made during loading was dropped for good and not
    // held back until the clip arrived.
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"good.wav"});

    // Unloading external clips drops them; they load again on request.
    manager->UnloadDynamicSounds(false, true);
    EXPECT_FALSE(manager->FindAudioElementById("good.wav")->Clip);
    manager->LoadDynamicExternalSounds({manager->FindAudioElementById("good.wav")});
    ASSERT_TRUE(engine::AudioLoader::Instance().WaitIdle(30));
    Frame(0.1);
    EXPECT_TRUE(manager->FindAudioElementById("good.wav")->Clip);
}

// A stock sound packaged with the program.
class PackagedSound : public AudioElement {
public:
    // Must equal the name under which the test registers the bytes, since the loader finds the
    // data by this path.
    std::string GetSoundPath() override { return "tests/packaged/chime.wav"; }
};

TEST_F(AudioManagerTest, APackagedSoundDecodesInTheBackgroundAndPlaysWhenItLands) {
    TempFolder dir("zelvi-packaged");
    ASSERT_TRUE(
        engine::testing_audio::WriteTone(dir.File("chime.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.3));
    // Static, so that the bytes and their registration last as long as the process and are set up
    // once even if the test is repeated.
    static const std::string bytes = engine::testing_audio::ReadBytes(dir.File("chime.wav"));
    static engine::EmbeddedFileRegistration registration("tests/packaged/chime.wav", bytes);

    CreateApp();
    CreateManager(2);
    auto element = std::make_shared<PackagedSound>();
    element->Id = "chime";
    element->FriendlyName = "Chime";
    element->LoadType = eLoadType::DynamicResources;
    manager->RegisterAudioElement(element);
    // Has an empty path and so nothing to load. Playing it must stay silent and must not disturb
    // the other sound.
    auto missing = manager->RegisterStockDynamicSoundEffect("plain", "Plain", "", 1.0f);

    // The first play starts the decoding and is remembered together with its volume. This differs
    // from external sounds, where a play during loading is dropped.
    manager->PlaySoundEffect(element, 0.9f);
    manager->PlaySoundEffect(missing, 1);
    EXPECT_TRUE(rec->GetPlays().empty()) << "still decoding";
    EXPECT_TRUE(element->IsLoading());
    ASSERT_TRUE(engine::AudioLoader::Instance().WaitIdle(30));
    Frame();
    // The clip is named after the file, not after the id \"chime\".
    ASSERT_EQ(PlayedClips(), std::vector<std::string>{"chime.wav"});
    EXPECT_FLOAT_EQ(rec->GetPlays()[0].volume, 0.9f);

    // Released in bulk, loaded again on the next play; a stop in between
    // cancels the deferred play.
    manager->UnloadDynamicSounds(true, false);
    EXPECT_FALSE(element->Clip);
    manager->PlaySoundEffect(element, 1);
    // Cancels the waiting play but not the load behind it, so the clip arrives without being
    // heard.
    manager->StopAllSoundEffects();
    ASSERT_TRUE(engine::AudioLoader::Instance().WaitIdle(30));
    Frame();
    EXPECT_EQ(PlayedClips().size(), 1u);
    EXPECT_TRUE(element->Clip) << "the clip still landed";
}

// The game's sounds are made on the loader's thread from the start; one
// played before any frame has taken it over is heard all the same.
TEST_F(AudioManagerTest, AMadeSoundPlayedAtOnceIsHeard) {
    CreateApp();
    CreateManager<ZelviAudioManager>(4);
    // No frame runs between creating the manager and this play, so the play itself has to obtain
    // the clip from the loader instead of relying on a poll.
    MatchSounds::Play(MatchSounds::HAND_OVER);
    ASSERT_EQ(PlayedClips(), std::vector<std::string>{"HandOver"});
    EXPECT_TRUE(manager->GetCommonAudioChannels()[0].IsPlaying());
}

// Only one manager may be in charge. A later one marks itself as a duplicate and the first remains
// the instance that the game's sounds go through.
TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheGamesSoundsAreItsStock) {
    CreateApp();
    auto* first = CreateManager<ZelviAudioManager>(4);
    auto second = std::make_unique<engine::Element>("Another");
    auto* copy = second->AddComponent<ZelviAudioManager>();
    EXPECT_TRUE(copy->IsDestroyedAsDuplicate());
    EXPECT_EQ(QuorvelAudioManager::Instance(), first);

    std::vector<AudioElementPtr> stock = first->GetSoundChooserStockSounds();
    ASSERT_EQ(stock.size(), MatchSounds::GetIds().size());
    for (std::size_t i = 0; i < stock.size(); ++i) {
        SCOPED_TRACE(MatchSounds::GetIds()[i]);
        // The chooser's list keeps the order of GetIds, which also fixes the first entry as the
        // substitute for deleted sounds.
        EXPECT_EQ(stock[i]->Id, MatchSounds::GetIds()[i]);
        // Made on the loader's thread: asking for the clip waits for it.
        engine::AudioClipPtr clip = stock[i]->GetAudioClip();
        ASSERT_TRUE(clip);
        // Asking for the clip also stores it in the element, so the next request has no need to
        // wait.
        EXPECT_EQ(stock[i]->Clip, clip);
        EXPECT_FALSE(stock[i]->IsLoading());
        // Short and quiet.
        EXPECT_GT(clip->GetLength(), 0.05);
        EXPECT_LT(clip->GetLength(), 1.5);
    }
    EXPECT_EQ(first->GetDeletedSoundSubstitute(), stock[0]);
    MatchSounds::Play(MatchSounds::GUESS_RIGHT);
    ASSERT_EQ(PlayedClips(), std::vector<std::string>{"GuessRight"});
    EXPECT_FLOAT_EQ(rec->GetPlays()[0].volume, MatchSounds::VOLUME);
}

}  // namespace
}  // namespace zelvi
