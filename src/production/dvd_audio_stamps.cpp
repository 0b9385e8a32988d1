#include "production/dvd_audio_stamps.h"

#include <QFile>

#include <array>
#include <map>

namespace orvane {
namespace {

constexpr int kHeaderBytes = 8; // what a reader needs of an AC-3 frame to know it began

int be16(const uchar* p) {
    return p[0] << 8 | p[1];
}

// Bytes of an AC-3 frame at 48 kHz from its frame-size code; 0 for anything else.
int ac3FrameBytes(uchar fscodFrmsizecod) {
    static constexpr std::array<int, 19> kKbps = {32,  40,  48,  56,  64,  80,  96,  112, 128, 160,
                                                  192, 224, 256, 320, 384, 448, 512, 576, 640};
    const int fscod = fscodFrmsizecod >> 6;
    const int code = fscodFrmsizecod & 0x3F;
    if (fscod != 0 || code / 2 >= int(kKbps.size()))
        return 0;
    return kKbps[size_t(code / 2)] * 4; // 1536 samples at 48 kHz: 32 ms
}

// Whether the AC-3 data of one packet ends inside the header of a frame that starts in it.
bool endsInsideAHeader(const uchar* data, int length, int firstFrame) {
    if (firstFrame < 0)
        return false;
    for (int at = firstFrame;;) {
        if (at + kHeaderBytes > length)
            return at < length;
        if (data[at] != 0x0B || data[at + 1] != 0x77)
            return false;
        const int bytes = ac3FrameBytes(data[at + 4]);
        if (bytes == 0)
            return false;
        at += bytes;
        if (at >= length)
            return false;
    }
}

} // namespace

Result<int> mendSplitAudioStamps(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    const qint64 size = file.size();
    if (size == 0)
        return 0;
    uchar* bytes = file.map(0, size);
    if (!bytes)
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    std::map<int, bool> splitBefore; // per AC-3 substream: the packet before ended inside a header
    int mended = 0;
    qint64 at = 0;
    while (at + 6 <= size) {
        const uchar* p = bytes + at;
        if (p[0] != 0 || p[1] != 0 || p[2] != 1) { // not on a start code: look for the next pack
            ++at;
            continue;
        }
        const int code = p[3];
        if (code == 0xBA) { // pack header, MPEG-2 (14 bytes and stuffing) or MPEG-1 (12 bytes)
            if (at + 14 > size)
                break;
            at += (p[4] & 0xC0) == 0x40 ? 14 + (p[13] & 7) : 12;
            continue;
        }
        if (code == 0xB9) { // end of the stream
            at += 4;
            continue;
        }
        if (code < 0xBB) {
            ++at;
            continue;
        }
        const qint64 end = at + 6 + be16(p + 4);
        if (end > size)
            break;
        if (code == 0xBD && at + 9 <= end && (p[6] & 0xC0) == 0x80) {
            const int flags = p[7];
            const qint64 payload = at + 9 + p[8];
            if (payload + 4 <= end && (bytes[payload] & 0xF8) == 0x80) { // AC-3 substreams 0x80 … 0x87
                const int substream = bytes[payload];
                const int pointer = be16(bytes + payload + 2);
                // Only a bare time stamp can become stuffing: stuffing ends the header.
                if (splitBefore[substream] && flags == 0x80 && p[8] >= 5) {
                    bytes[at + 7] = uchar(flags & 0x3F);
                    std::fill(bytes + at + 9, bytes + at + 14, uchar(0xFF));
                    ++mended;
                }
                splitBefore[substream] = endsInsideAHeader(bytes + payload + 4, int(end - payload - 4),
                                                           pointer > 0 ? pointer - 1 : -1);
            }
        }
        at = end;
    }
    const bool unmapped = file.unmap(bytes);
    file.close();
    if (!unmapped || file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("cannot write %1").arg(path));
    return mended;
}

} // namespace orvane
