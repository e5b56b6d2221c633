#pragma once
// Turns the bytes of an OGG Vorbis or 16/8-bit PCM WAV file into interleaved 16-bit samples.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct DecodedAudio {
  std::vector<int16_t> pcm;  // interleaved
  int channels = 0;
  int frequency = 0;
  int frames = 0;
};

class AudioDecoder {
 public:
  // False with a reason in `error` for data that is not a sound we can play.
  static bool Decode(std::span<const unsigned char> bytes, DecodedAudio& out, std::string& error);
  static bool DecodeOgg(std::span<const unsigned char> bytes, DecodedAudio& out, std::string& error);
  static bool DecodeWav(std::span<const unsigned char> bytes, DecodedAudio& out, std::string& error);
  // Reads an OGG file's layout and length from its headers without decoding it (`out.pcm`
  // stays empty): whether DecodeOgg will take it, known at once.
  static bool ProbeOgg(std::span<const unsigned char> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace eng
