/*
 * Converts between plain bytes and zlib streams, wholly in memory. Inflating goes through a fixed
 * buffer and tests the size limit before each piece is kept, while deflating reserves the
 * worst-case size and compresses in one call. Failures come back as values: an error text with no
 * data from the first, an empty string from the second.
 */
#include "runtime/Compression.h"

#include <zlib.h>

#include <algorithm>

namespace rt {

InflateResult Inflate(std::string_view compressed, size_t maxOutput) {
    InflateResult r;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        r.error = "inflate: cannot start";
        return r;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    std::string out;
    size_t inLeft = compressed.size();
    char buf[65536];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // zlib counts input in a uInt, so long input is fed in slices of at most 1 GiB. Only the
        // count is refilled, because inflate itself moves next_in along the contiguous bytes.
        if (z.avail_in == 0 && inLeft > 0) {
            z.avail_in = static_cast<uInt>(std::min<size_t>(inLeft, 1u << 30));
            inLeft -= z.avail_in;
        }
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            r.error = std::string("inflate: damaged data") + (z.msg ? std::string(" (") + z.msg + ")" : "");
            inflateEnd(&z);
            return r;
        }
        size_t produced = sizeof buf - z.avail_out;
        if (out.size() + produced > maxOutput) {
            r.error = "inflate: result larger than " + std::to_string(maxOutput) + " bytes";
            inflateEnd(&z);
            return r;
        }
        out.append(buf, produced);
        // Each call gets an empty output buffer, so a lack of progress means the input ran out
        // before the stream's end.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && produced == 0 && z.avail_in == 0 && inLeft == 0)) {
            r.error = "inflate: truncated data";
            inflateEnd(&z);
            return r;
        }
    }
    bool trailing = z.avail_in > 0 || inLeft > 0;
    inflateEnd(&z);
    if (trailing) {
        r.error = "inflate: bytes after the end of the data";
        return r;
    }
    r.ok = true;
    r.data = std::move(out);
    return r;
}

std::string Deflate(std::string_view data, int level) {
    if (data.size() > (1u << 30)) return "";
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), std::clamp(level, -1, 9)) != Z_OK)
        return "";
    // compress2 has replaced the capacity in size with the number of bytes written.
    out.resize(size);
    return out;
}

}  // namespace rt
