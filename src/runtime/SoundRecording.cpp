#include "runtime/SoundRecording.h"

#include <SDL.h>
#include <sys/stat.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace rt {

namespace {

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Only regular files are opened: a pipe or a device would stall or never end.
struct File {
    std::FILE* f = nullptr;
    explicit File(const std::string& path) {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) f = std::fopen(path.c_str(), "rb");
    }
    ~File() {
        if (f) std::fclose(f);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};

// The size of an open file, or -1.
long SizeOf(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(f);
    if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return size;
}

enum class Kind { Unknown, Wav, Ogg };

// Checks the open file's size and tells its kind from its first bytes.
Kind Open(File& file, long* size, std::string* error) {
    auto refuse = [&](const char* why) {
        Fail(error, why);
        return Kind::Unknown;
    };
    if (!file.f) return refuse("cannot be opened");
    *size = SizeOf(file.f);
    if (*size < 0) return refuse("cannot be read");
    if (size_t(*size) > Recording::kMaxFileBytes) return refuse("larger than 32 MiB");
    unsigned char head[12] = {};
    size_t got = std::fread(head, 1, sizeof head, file.f);
    if (std::fseek(file.f, 0, SEEK_SET) != 0) return refuse("cannot be read");
    if (got >= 4 && std::memcmp(head, "OggS", 4) == 0) return Kind::Ogg;
    if (got == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
        return Kind::Wav;
    return refuse("neither WAV nor Ogg Vorbis");
}

// ---- Ogg Vorbis, read through the FILE (vorbisfile's own stdio calls are
// left out: their static tables do not compile cleanly in C++)

size_t OggRead(void* to, size_t size, size_t count, void* f) {
    return std::fread(to, size, count, static_cast<std::FILE*>(f));
}
int OggSeek(void* f, ogg_int64_t offset, int whence) {
    return std::fseek(static_cast<std::FILE*>(f), long(offset), whence);
}
long OggTell(void* f) {
    return std::ftell(static_cast<std::FILE*>(f));
}

const char* OggWhy(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "an Ogg file without Vorbis audio";
        case OV_EVERSION:
            return "a Vorbis version this build cannot read";
        case OV_EBADHEADER:
            return "damaged Vorbis headers";
        default:
            return "not a readable Ogg Vorbis file";
    }
}

struct Ogg {
    OggVorbis_File vf{};
    bool open = false;
    ~Ogg() {
        if (open) ov_clear(&vf);
    }
};

bool OpenOgg(Ogg& ogg, std::FILE* f, int* rate, int* channels, long long* frames, std::string* error) {
    ov_callbacks calls{OggRead, OggSeek, nullptr, OggTell};
    int r = ov_open_callbacks(f, &ogg.vf, nullptr, 0, calls);
    if (r != 0) return Fail(error, OggWhy(r));
    ogg.open = true;
    vorbis_info* info = ov_info(&ogg.vf, -1);
    if (!info || info->rate < 4000 || info->rate > 192000 || info->channels < 1 || info->channels > 8)
        return Fail(error, "a rate or channel count out of range");
    *rate = int(info->rate);
    *channels = info->channels;
    *frames = ov_pcm_total(&ogg.vf, -1);
    if (*frames <= 0) return Fail(error, "no samples, or a length that cannot be read");
    if (*frames > (long long)(Recording::kMaxSeconds * *rate)) return Fail(error, "longer than ten minutes");
    return true;
}

// Reads the Ogg pages of f from offset on, in chunks; each page's checksum
// is checked by libogg.
class OggPages {
  public:
    OggPages(std::FILE* f, long offset) : f_(f), ok_(std::fseek(f, offset, SEEK_SET) == 0) {
        ogg_sync_init(&sync_);
    }
    ~OggPages() { ogg_sync_clear(&sync_); }
    OggPages(const OggPages&) = delete;
    OggPages& operator=(const OggPages&) = delete;

    // The next whole page; false at the end of the file.
    bool next(ogg_page& page) {
        while (ok_) {
            int r = ogg_sync_pageout(&sync_, &page);
            if (r == 1) return true;
            if (r < 0) continue;  // bytes skipped up to the next page
            char* to = ogg_sync_buffer(&sync_, kChunk);
            size_t got = to ? std::fread(to, 1, kChunk, f_) : 0;
            if (got == 0 || ogg_sync_wrote(&sync_, long(got)) != 0) ok_ = false;
        }
        return false;
    }

  private:
    static constexpr long kChunk = 8192;
    std::FILE* f_;
    bool ok_;
    ogg_sync_state sync_{};
};

// The length of a plain Ogg Vorbis recording (one stream, starting at its
// first sample) from its headers and its last page's position, without
// unpacking the setup header's codebooks, most of the cost of a full open;
// the decoder reads those when the recording is played. nullopt for anything
// else, a damaged file or chained streams: the full open then tells.
std::optional<double> OggHeaderLengthMs(std::FILE* f, long size) {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    ogg_stream_state stream{};
    bool streaming = false;
    struct Clear {
        vorbis_info& i;
        vorbis_comment& c;
        ogg_stream_state& s;
        bool& on;
        ~Clear() {
            if (on) ogg_stream_clear(&s);
            vorbis_comment_clear(&c);
            vorbis_info_clear(&i);
        }
    } clear{info, comment, stream, streaming};

    // The three header packets, at the stream's start: the first two read, the setup's kind checked.
    OggPages pages(f, 0);
    ogg_page page;
    int headers = 0;
    long serial = 0;
    while (headers < 3) {
        if (!pages.next(page)) return std::nullopt;
        if (!streaming) {
            if (!ogg_page_bos(&page)) return std::nullopt;
            serial = ogg_page_serialno(&page);
            ogg_stream_init(&stream, int(serial));
            streaming = true;
        }
        if (ogg_page_serialno(&page) != serial || ogg_stream_pagein(&stream, &page) != 0) return std::nullopt;
        ogg_packet packet;
        while (headers < 3 && ogg_stream_packetout(&stream, &packet) == 1) {
            if (headers < 2 ? vorbis_synthesis_headerin(&info, &comment, &packet) != 0
                            : packet.bytes < 7 || packet.packet[0] != 5 ||
                                  std::memcmp(packet.packet + 1, "vorbis", 6) != 0)
                return std::nullopt;
            ++headers;
        }
    }
    if (info.rate < 4000 || info.rate > 192000 || info.channels < 1 || info.channels > 8) return std::nullopt;

    // The last page's position, from the file's tail, widened until a page of the stream is found
    // (a page is a few kilobytes, so the first try mostly holds it).
    long long last = -1;
    for (long tail = 8 * 1024; last < 0; tail *= 2) {
        const long from = std::max(0L, size - tail);
        OggPages end(f, from);
        for (bool first = from == 0; end.next(page); first = false) {
            if (ogg_page_serialno(&page) != serial || (!first && ogg_page_bos(&page))) return std::nullopt;
            if (ogg_page_granulepos(&page) >= 0) last = ogg_page_granulepos(&page);
        }
        if (from == 0) break;
    }
    if (last <= 0 || last > (long long)(Recording::kMaxSeconds * info.rate)) return std::nullopt;
    return last * 1000.0 / info.rate;
}

bool DecodeOgg(std::FILE* f, Recording& out, std::string* error) {
    Ogg ogg;
    int channels = 0;
    long long frames = 0;
    if (!OpenOgg(ogg, f, &out.rate, &channels, &frames, error)) return false;
    out.samples.reserve(size_t(frames));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long got = ov_read_float(&ogg.vf, &pcm, 4096, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the data: what follows still plays
        if (got < 0) return Fail(error, "damaged Vorbis audio");
        if (out.samples.size() + size_t(got) > size_t(frames))
            got = long(size_t(frames) - out.samples.size());
        for (long i = 0; i < got; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += pcm[c][i];
            out.samples.push_back(std::clamp(sum / float(channels), -1.0f, 1.0f));
        }
        if (out.samples.size() >= size_t(frames)) break;
    }
    if (out.samples.empty()) return Fail(error, "no samples");
    return true;
}

// ---- WAV, read and converted to mono floats by SDL

struct Wav {
    Uint8* data = nullptr;
    ~Wav() {
        if (data) SDL_FreeWAV(data);
    }
};

bool DecodeWav(std::FILE* f, long size, Recording& out, std::string* error) {
    std::vector<Uint8> bytes(static_cast<size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) return Fail(error, "cannot be read");
    SDL_AudioSpec format{};
    Wav wav;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &format, &wav.data, &len))
        return Fail(error, std::string("not a readable WAV file: ") + SDL_GetError());
    if (format.freq < 4000 || format.freq > 192000 || format.channels < 1)
        return Fail(error, "a rate out of range");
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1, format.freq) <
        0)
        return Fail(error, std::string("a sample format SDL cannot convert: ") + SDL_GetError());
    std::vector<Uint8> work(size_t(len) * std::max(1, cvt.len_mult));
    std::memcpy(work.data(), wav.data, len);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return Fail(error, std::string("cannot convert: ") + SDL_GetError());
    size_t count = size_t(cvt.needed ? cvt.len_cvt : int(len)) / sizeof(float);
    if (count == 0) return Fail(error, "no samples");
    if (count > size_t(Recording::kMaxSeconds * format.freq)) return Fail(error, "longer than ten minutes");
    out.rate = format.freq;
    out.samples.resize(count);
    std::memcpy(out.samples.data(), work.data(), count * sizeof(float));
    for (float& s : out.samples) s = std::clamp(s, -1.0f, 1.0f);
    return true;
}

}  // namespace

std::optional<double> RecordingLengthMs(const std::string& path, std::string* error) {
    File file(path);
    long size = 0;
    switch (Open(file, &size, error)) {
        case Kind::Ogg: {
            if (std::optional<double> ms = OggHeaderLengthMs(file.f, size)) return ms;
            if (std::fseek(file.f, 0, SEEK_SET) != 0) {
                Fail(error, "cannot be read");
                return std::nullopt;
            }
            Ogg ogg;
            int rate = 0, channels = 0;
            long long frames = 0;
            if (!OpenOgg(ogg, file.f, &rate, &channels, &frames, error)) return std::nullopt;
            return frames * 1000.0 / rate;
        }
        case Kind::Wav: {
            Recording r;
            if (!DecodeWav(file.f, size, r, error)) return std::nullopt;
            return r.lengthMs();
        }
        case Kind::Unknown:
            break;
    }
    return std::nullopt;
}

std::shared_ptr<const Recording> DecodeRecording(const std::string& path, std::string* error) {
    File file(path);
    long size = 0;
    auto out = std::make_shared<Recording>();
    switch (Open(file, &size, error)) {
        case Kind::Ogg:
            if (!DecodeOgg(file.f, *out, error)) return nullptr;
            return out;
        case Kind::Wav:
            if (!DecodeWav(file.f, size, *out, error)) return nullptr;
            return out;
        case Kind::Unknown:
            break;
    }
    return nullptr;
}

}  // namespace rt
