/*
 * Turns OGG Vorbis or WAV bytes held in memory into interleaved 16-bit samples, or reports why it
 * cannot. The leading bytes choose the path: OGG goes through stb_vorbis, while WAV chunks are
 * walked by hand. Both paths accept one or two channels and rates up to kMaxFrequency. The output
 * is written only after the checks have passed, so a failed call leaves it as it was and sets just
 * the error text.
 */
#include "engine/audio/AudioDecoder.h"

#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace eng {

namespace {
uint32_t Le32(const unsigned char* p) {
  // The top byte is widened to unsigned first, because a value of 128 or more shifted left by 24
  // does not fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
constexpr int kMaxFrequency = 192000;
}  // namespace

bool AudioDecoder::Decode(std::span<const unsigned char> bytes, DecodedAudio& out, std::string& error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, out, error);
  // Bytes 4 to 7 hold the RIFF size and are skipped; the form type at offset 8 tells WAVE from
  // other RIFF files.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    return DecodeWav(bytes, out, error);
  error = "neither OGG Vorbis nor WAV data";
  return false;
}

bool AudioDecoder::ProbeOgg(std::span<const unsigned char> bytes, DecodedAudio& out, std::string& error) {
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &err, nullptr);
  if (!v) {
    error = "broken OGG Vorbis data";
    return false;
  }
  // The info is a plain copy, so it stays usable after the decoder is closed. Closing before the
  // layout check means neither return path has to do it.
  stb_vorbis_info info = stb_vorbis_get_info(v);
  const unsigned frames = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  const int channels = info.channels, rate = static_cast<int>(info.sample_rate);
  // These are the same limits DecodeOgg applies, so a layout accepted here is not refused there.
  if (channels < 1 || channels > 2 || rate <= 0 || rate > kMaxFrequency) {
    error = "unsupported OGG layout (" + std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz)";
    return false;
  }
  out.pcm.clear();
  out.channels = channels;
  out.frequency = rate;
  out.frames = static_cast<int>(frames);
  return true;
}

bool AudioDecoder::DecodeOgg(std::span<const unsigned char> bytes, DecodedAudio& out, std::string& error) {
  int channels = 0, rate = 0;
  short* data = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &data);
  if (frames < 0 || !data) {
    // stb_vorbis allocates the sample array with malloc and leaves it to the caller, so each way
    // out frees it; freeing null does nothing.
    std::free(data);
    error = "broken OGG Vorbis data";
    return false;
  }
  if (channels < 1 || channels > 2 || rate <= 0 || rate > kMaxFrequency) {
    std::free(data);
    error = "unsupported OGG layout (" + std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz)";
    return false;
  }
  // The frame count is per channel, so 1000 stereo frames copy 2000 samples.
  out.pcm.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  std::free(data);
  out.channels = channels;
  out.frequency = rate;
  out.frames = frames;
  return true;
}

bool AudioDecoder::DecodeWav(std::span<const unsigned char> bytes, DecodedAudio& out, std::string& error) {
  const unsigned char* p = bytes.data();
  size_t n = bytes.size();
  if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  int channels = 0, rate = 0, bits = 0;
  bool haveFmt = false;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  // The first chunk follows the 12 bytes of RIFF tag, size and WAVE tag.
  size_t at = 12;
  // Each pass needs a whole 8-byte chunk header; fewer bytes left over at the end are ignored.
  // Unknown chunks are stepped over, and format and data may come in either order because samples
  // are converted only after the walk.
  while (at + 8 <= n) {
    uint32_t size = Le32(p + at + 4);
    const unsigned char* body = p + at + 8;
    // The declared size comes from the file and may exceed what is there, so reads are bounded by
    // the bytes really left.
    size_t avail = n - (at + 8);
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      if (size < 16 || avail < 16) {
        error = "WAV format chunk too short";
        return false;
      }
      uint16_t format = Le16(body);
      channels = Le16(body + 2);
      rate = static_cast<int>(Le32(body + 4));
      bits = Le16(body + 14);
      // WAVE_FORMAT_EXTENSIBLE carries its real format in the first two bytes of the sub-format GUID.
      if (format == 0xFFFE && size >= 26 && avail >= 26) format = Le16(body + 24);
      if (format != 1) {
        error = "WAV is not PCM (format " + std::to_string(format) + ")";
        return false;
      }
      haveFmt = true;
    } else if (std::memcmp(p + at, "data", 4) == 0) {
      data = body;
      dataSize = std::min<size_t>(size, avail);  // a truncated file plays what it has
    }
    // Chunks are padded to an even size.
    size_t next = at + 8 + static_cast<size_t>(size) + (size & 1u);
    // A 5-byte chunk at offset 12 puts the next one at 12 + 8 + 5 + 1 = 26. If the sum wraps
    // around where size_t is 32 bits, the offset would not advance, and this ends the walk.
    if (next <= at) break;
    at = next;
  }
  if (!haveFmt || !data) {
    error = haveFmt ? "WAV has no data chunk" : "WAV has no format chunk";
    return false;
  }
  if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate <= 0 || rate > kMaxFrequency) {
    error = "unsupported WAV layout (" + std::to_string(channels) + " channels, " + std::to_string(bits) + " bits, " +
            std::to_string(rate) + " Hz)";
    return false;
  }
  size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
  // Division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
  // frames and 4 samples.
  size_t frames = dataSize / frameBytes;
  out.pcm.resize(frames * static_cast<size_t>(channels));
  if (bits == 16) {
    for (size_t i = 0; i < out.pcm.size(); ++i) out.pcm[i] = static_cast<int16_t>(Le16(data + 2 * i));
  } else {
    // 8-bit WAV is unsigned around 128.
    for (size_t i = 0; i < out.pcm.size(); ++i)
      out.pcm[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) << 8);
  }
  out.channels = channels;
  out.frequency = rate;
  out.frames = static_cast<int>(frames);
  return true;
}

}  // namespace eng
