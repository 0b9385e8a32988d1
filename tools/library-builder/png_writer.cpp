#include "png_writer.h"

#include "library/packed_file.h"

#include <QtEndian>

#include <zlib.h>

namespace orvane::builder {

namespace {

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    out.append(length, 4);
    const QByteArray body = QByteArray(type, 4) + data;
    out.append(body);
    char crc[4];
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc);
    out.append(crc, 4);
}

// Zero runs shorter than this (about two rows of a full-size frame) go to zlib with the data around them:
// each zero block costs zlib its history, and shorter runs made frames larger without making them quicker.
constexpr qint64 kLongZeroRun = 16384;
constexpr int kMaxMatch = 258;

// The zlib stream of the scanlines, built so that long runs of zero bytes (the transparent parts) cost
// next to nothing: each becomes a fixed-Huffman block of 258-byte matches at distance 1, while the
// data between them goes through zlib, flushed fully so that it never refers across a zero block.
class ScanlineDeflater {
public:
    ScanlineDeflater() {
        deflateInit2(&m_zlib, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        m_out.append(char(0x78));
        m_out.append(char(0x01));
    }
    ~ScanlineDeflater() { deflateEnd(&m_zlib); }

    void zeros(qint64 count) { m_zeroRun += count; }

    void data(const char* bytes, qint64 count) {
        settleZeros();
        m_pending.append(bytes, count);
        adler(bytes, count);
    }

    QByteArray finish() {
        settleZeros(true);
        flushPending();
        writeBits(1, 1); // last block, fixed Huffman, nothing but its end
        writeBits(1, 2);
        writeCode(0, 7); // end of block (256)
        alignToByte();
        char trailer[4];
        qToBigEndian<quint32>((m_adlerB << 16) | m_adlerA, trailer);
        m_out.append(trailer, 4);
        return m_out;
    }

private:
    void adler(const char* bytes, qint64 count) {
        const quint32 folded =
            quint32(adler32(m_adlerB << 16 | m_adlerA, reinterpret_cast<const Bytef*>(bytes), uInt(count)));
        m_adlerA = folded & 0xFFFF;
        m_adlerB = folded >> 16;
    }

    // Zeros leave a at its value and add a once per zero to b.
    void adlerZeros(qint64 count) { m_adlerB = quint32((m_adlerB + (count % 65521) * m_adlerA) % 65521); }

    void settleZeros(bool atEnd = false) {
        if (m_zeroRun == 0)
            return;
        const qint64 run = m_zeroRun;
        m_zeroRun = 0;
        adlerZeros(run);
        if (run < kLongZeroRun && !atEnd) {
            m_pending.append(QByteArray(run, '\0'));
            return;
        }
        flushPending();
        writeBits(0, 1); // not last, fixed Huffman
        writeBits(1, 2);
        qint64 left = run;
        writeLiteralZero(); // the byte every match below repeats
        --left;
        for (; left >= kMaxMatch; left -= kMaxMatch) {
            writeCode(0b11000101, 8); // length 258 (code 285)
            writeCode(0, 5);          // distance 1 (code 0)
        }
        for (; left > 0; --left)
            writeLiteralZero();
        writeCode(0, 7); // end of block
        // An empty stored block brings the stream to a byte boundary for zlib's output.
        writeBits(0, 1);
        writeBits(0, 2);
        alignToByte();
        m_out.append("\x00\x00\xFF\xFF", 4);
    }

    void flushPending() {
        if (m_pending.isEmpty())
            return;
        m_zlib.next_in = reinterpret_cast<Bytef*>(m_pending.data());
        m_zlib.avail_in = uInt(m_pending.size());
        char buffer[65536];
        do {
            m_zlib.next_out = reinterpret_cast<Bytef*>(buffer);
            m_zlib.avail_out = sizeof buffer;
            deflate(&m_zlib, Z_FULL_FLUSH);
            m_out.append(buffer, qsizetype(sizeof buffer - m_zlib.avail_out));
        } while (m_zlib.avail_out == 0);
        m_pending.clear();
    }

    void writeLiteralZero() { writeCode(0b00110000, 8); }

    // Huffman codes go out most significant bit first.
    void writeCode(quint32 code, int length) {
        quint32 reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        writeBits(reversed, length);
    }

    void writeBits(quint32 value, int count) {
        m_bits |= quint64(value) << m_bitCount;
        m_bitCount += count;
        while (m_bitCount >= 8) {
            m_out.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }

    void alignToByte() {
        if (m_bitCount > 0)
            writeBits(0, 8 - m_bitCount);
    }

    z_stream m_zlib{};
    QByteArray m_out;
    QByteArray m_pending;
    qint64 m_zeroRun = 0;
    quint64 m_bits = 0;
    int m_bitCount = 0;
    quint32 m_adlerA = 1;
    quint32 m_adlerB = 0;
};

} // namespace

QByteArray encodeFastPng(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    ScanlineDeflater deflater;
    QByteArray span;
    for (int y = 0; y < image.height(); ++y) {
        deflater.zeros(1); // filter type: none
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < width) {
            // A stretch of fully transparent pixels, then one of visible ones.
            int start = x;
            while (x < width && row[x] == 0)
                ++x;
            deflater.zeros(qint64(x - start) * 4);
            start = x;
            while (x < width && row[x] != 0)
                ++x;
            span.resize(qsizetype(x - start) * 4);
            for (int i = start; i < x; ++i) {
                const QRgb pixel = qUnpremultiply(row[i]);
                char* rgba = span.data() + qsizetype(i - start) * 4;
                rgba[0] = char(qRed(pixel));
                rgba[1] = char(qGreen(pixel));
                rgba[2] = char(qBlue(pixel));
                rgba[3] = char(qAlpha(pixel));
            }
            if (!span.isEmpty())
                deflater.data(span.constData(), span.size());
        }
    }

    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(image.height()), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", deflater.finish());
    appendChunk(png, "IEND", QByteArray());
    return png;
}

Status writeFastPng(const QString& path, const QImage& image) {
    return writeWholeFile(path, encodeFastPng(image));
}

} // namespace orvane::builder
