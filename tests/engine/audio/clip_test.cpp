// Clips: decoding OGG and WAV, the per-path cache, and how bad or missing data is reported.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "AudioFixture.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Resources.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Builds small WAV byte streams in memory and hands them, with raw samples and files on disk, to
// AudioClip, then checks the clip that comes back or the line that was logged. Put16, Put32 and
// Tag append header fields to one growing vector; Wav strings them together from a WavSpec, and
// both the decoding and the loading tests use it. The log and the data folder are shared by all
// tests, so a test clears the first before counting lines and puts the second back after changing
// it.
void Put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
// The low half goes first, so 22050 (0x5622) is written as the bytes 22 56 00 00.
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so shorter names carry their own padding, as
// "fmt " does.
void Tag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// The defaults describe a valid 16-bit mono PCM file, so each case names only what differs.
// Designated initialisers must follow the order of the fields here.
struct WavSpec {
  unsigned format = 1;
  unsigned channels = 1;
  uint32_t rate = 22050;
  unsigned bits = 16;
  std::vector<unsigned char> data;
  bool extensible = false;
  bool oddChunkFirst = false;     // an odd-sized chunk before "fmt " (needs its pad byte skipped)
  uint32_t declaredDataSize = 0;  // 0: the real size
  bool withData = true;
};
std::vector<unsigned char> Wav(const WavSpec& w) {
  std::vector<unsigned char> b;
  Tag(b, "RIFF");
  // The RIFF size stays 0 even in files that must decode, so these tests also need a decoder that
  // does not depend on it.
  Put32(b, 0);
  Tag(b, "WAVE");
  if (w.oddChunkFirst) {
    Tag(b, "LIST");
    Put32(b, 3);
    // Three bytes are declared but four written, because RIFF chunks are padded to an even size. A
    // reader that skipped only three would look for "fmt " one byte early.
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  Tag(b, "fmt ");
  // 40 is the 16 basic bytes, 2 for the extension's size and the 22 bytes of the extension.
  Put32(b, w.extensible ? 40 : 16);
  Put16(b, w.extensible ? 0xFFFE : w.format);
  Put16(b, w.channels);
  Put32(b, w.rate);
  Put32(b, w.rate * w.channels * w.bits / 8);
  Put16(b, w.channels * w.bits / 8);
  Put16(b, w.bits);
  if (w.extensible) {
    // The extension is 2 bytes of valid bits, 4 of channel mask and a 16-byte sub-format, which
    // begins with the real format code; the tag above only says to look here.
    Put16(b, 22);
    Put16(b, w.bits);
    Put32(b, 0);
    Put16(b, w.format);
    b.insert(b.end(), 14, 0);
  }
  if (w.withData) {
    Tag(b, "data");
    // A declared size overrides the real one, so a header can promise 1000 bytes when only 5
    // follow.
    Put32(b, w.declaredDataSize ? w.declaredDataSize : static_cast<uint32_t>(w.data.size()));
    b.insert(b.end(), w.data.begin(), w.data.end());
  }
  return b;
}

TEST(AudioClipDecode, WavLayoutsGiveTheirSamplesAndLength) {
  // `first` is the expected 16-bit value. 8-bit WAV is unsigned around 128, so 255 becomes 127 and
  // then 127 << 8 = 32512. In the truncated case 5 bytes hold two whole frames and the odd byte is
  // dropped.
  struct Case {
    const char* what;
    WavSpec spec;
    int channels, frames;
    int16_t first;
  } cases[] = {
      {"16-bit mono", {.data = {0x00, 0x40, 0x00, 0xC0}}, 1, 2, 0x4000},
      {"8-bit stereo", {.channels = 2, .rate = 11025, .bits = 8, .data = {255, 0, 128, 128}}, 2, 2, 127 << 8},
      {"extensible PCM", {.data = {0x01, 0x00}, .extensible = true}, 1, 1, 1},
      {"odd chunk before fmt", {.data = {0x02, 0x00, 0x03, 0x00}, .oddChunkFirst = true}, 1, 2, 2},
      {"truncated data plays what is there",
       {.data = {0x05, 0x00, 0x06, 0x00, 0x07}, .declaredDataSize = 1000},
       1,
       2,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> bytes = Wav(c.spec);
    AudioClip* clip = AudioClip::FromMemory(c.what, bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_EQ(clip->frequency(), static_cast<int>(c.spec.rate));
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / static_cast<float>(c.spec.rate));
    EXPECT_EQ(clip->pcm().front(), c.first);
  }
}

TEST(AudioClipDecode, DataThatIsNoPlayableSoundGivesNoneAndSaysWhy) {
  // Starts with the OGG signature but has no usable stream behind it, so it must fail in the OGG
  // decoder and not as an unknown format.
  std::vector<unsigned char> oggHead = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9};
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* reason;
  } cases[] = {
      {"float WAV", Wav({.format = 3, .bits = 32, .data = {0, 0, 0, 0}}), "not PCM"},
      {"24-bit WAV", Wav({.bits = 24, .data = {0, 0, 0}}), "unsupported WAV layout"},
      {"six channels", Wav({.channels = 6, .data = std::vector<unsigned char>(12)}), "unsupported WAV layout"},
      {"no data chunk", Wav({.withData = false}), "no data chunk"},
      {"broken ogg", oggHead, "broken OGG"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither OGG Vorbis nor WAV"},
      {"empty", {}, "neither OGG Vorbis nor WAV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases share a reason, so a line left from the previous case would let the next one
    // pass wrongly.
    Log::Clear();
    EXPECT_EQ(AudioClip::FromMemory(c.what, c.bytes), nullptr);
    EXPECT_TRUE(Log::Contains(c.reason));
  }
  // Three samples cannot be split into stereo frames; below, a rate of 0 would give the clip no
  // meaningful length.
  EXPECT_EQ(AudioClip::FromSamples("bad", std::vector<float>(3), 2, 22050), nullptr) << "odd sample count";
  EXPECT_EQ(AudioClip::FromSamples("bad", std::vector<float>(4), 1, 0), nullptr);
}

TEST(AudioClipLoad, GameSoundsLoadOncePerPath) {
  AudioClip* a = AudioClip::Load("Audio/Interface/som_de_clique");
  ASSERT_NE(a, nullptr) << "the generated interface sounds are committed under data/Audio";
  EXPECT_EQ(a->name(), "som_de_clique");
  EXPECT_EQ(a->frequency(), 22050);
  EXPECT_EQ(a->channels(), 1);
  EXPECT_GT(a->length(), 0.02f);
  EXPECT_LT(a->length(), 1.0f);
  EXPECT_EQ(AudioClip::Load("Audio/Interface/som_de_clique"), a) << "cached per path";
  EXPECT_NE(AudioClip::Load("Audio/Interface/som_de_comprar"), a);
}

// Music is decoded on a worker thread: the length is there at once, and the samples, once
// waited for, are exactly those of a decoding in place.
TEST(AudioClipLoad, OggSamplesDecodedInTheBackgroundMatchADirectDecoding) {
  const char* path = "Audio/Musica/corrida";
  AudioClip* c = AudioClip::Load(path);
  ASSERT_NE(c, nullptr);
  auto bytes = Resources::LoadBytes(path, {".ogg"});
  ASSERT_TRUE(bytes.has_value());
  DecodedAudio direct;
  std::string err;
  ASSERT_TRUE(AudioDecoder::DecodeOgg(*bytes, direct, err)) << err;
  EXPECT_EQ(c->samples(), direct.frames) << "the length comes from the headers, before decoding ends";
  EXPECT_EQ(c->channels(), direct.channels);
  EXPECT_EQ(c->frequency(), direct.frequency);
  EXPECT_EQ(c->pcm(), direct.pcm);
  EXPECT_TRUE(c->decoded());
}

TEST(AudioClipLoad, MissingOrUnsafePathsGiveNoneAndLogOnce) {
  Log::Clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(AudioClip::Load("Audio/nao_existe"), nullptr);
  // The failure is logged on the first of the three calls only, so a sound requested again and
  // again does not flood the log.
  EXPECT_EQ(Log::CountContaining("Audio/nao_existe"), 1u);
  EXPECT_EQ(AudioClip::Load("../Audio/Interface/som_de_clique"), nullptr) << "never outside the data folder";
}

TEST(AudioClipLoad, OggIsPreferredOverWavAndBrokenFilesLogOnce) {
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("zan_audio_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Audio");
  fs::copy_file(Resources::DataDir() / "Audio/Interface/som_de_clique.ogg", dir / "Audio/both.ogg",
                fs::copy_options::overwrite_existing);
  std::vector<unsigned char> wav = Wav({.rate = 8000, .data = {1, 0, 2, 0}});
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything loads it.
  std::ofstream(dir / "Audio/both.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
  std::ofstream(dir / "Audio/only.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
  std::ofstream(dir / "Audio/broken.ogg") << "OggS not really";
  // Restored before the assertions below, since a failed ASSERT leaves the test at once and later
  // tests would then look in a deleted folder.
  fs::path previous = Resources::DataDir();
  Resources::SetDataDir(dir);
  Log::Clear();
  AudioClip* both = AudioClip::Load("Audio/both");
  AudioClip* only = AudioClip::Load("Audio/only");
  EXPECT_EQ(AudioClip::Load("Audio/broken"), nullptr);
  EXPECT_EQ(AudioClip::Load("Audio/broken"), nullptr);
  Resources::SetDataDir(previous);
  fs::remove_all(dir);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->frequency(), 22050) << "the .ogg, not the 8 kHz .wav";
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(only->frequency(), 8000);
  EXPECT_EQ(Log::CountContaining("Audio/broken"), 1u);
}

}  // namespace
