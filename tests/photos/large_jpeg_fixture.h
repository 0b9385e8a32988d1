#pragma once

// JPEG files of any size up to 65535 × 65535 that cost almost nothing to make: one grey component whose
// blocks all repeat the first one's mean (white), written with the standard Huffman tables. Truncating the
// entropy-coded data leaves a file whose end a decoder fills in grey.

#include <QByteArray>
#include <QSize>

namespace orvane::test {

class BitWriter {
public:
    void put(quint32 bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = quint8((m_byte << 1) | ((bits >> i) & 1));
            if (++m_used == 8)
                flush();
        }
    }
    QByteArray finish() {
        while (m_used != 0)
            put(1, 1); // pad with ones
        return m_bytes;
    }

private:
    void flush() {
        m_bytes.append(char(m_byte));
        if (m_byte == 0xFF)
            m_bytes.append('\0'); // byte stuffing
        m_byte = 0;
        m_used = 0;
    }
    QByteArray m_bytes;
    quint8 m_byte = 0;
    int m_used = 0;
};

inline void appendSegment(QByteArray& out, quint8 marker, const QByteArray& body) {
    out.append(char(0xFF));
    out.append(char(marker));
    const int length = int(body.size()) + 2;
    out.append(char(length >> 8));
    out.append(char(length & 0xFF));
    out.append(body);
}

// keepFraction < 1 cuts the entropy-coded data there (no end marker): a truncated file.
inline QByteArray whiteJpeg(QSize size, double keepFraction = 1.0) {
    QByteArray out("\xFF\xD8", 2);
    // Quantisation: 8 everywhere, so a DC difference of 127 lifts the mean by 127 (grey 128 to white).
    appendSegment(out, 0xDB, QByteArray(1, '\0') + QByteArray(64, char(8)));
    QByteArray frame;
    frame.append(char(8));
    frame.append(char(size.height() >> 8)).append(char(size.height() & 0xFF));
    frame.append(char(size.width() >> 8)).append(char(size.width() & 0xFF));
    frame.append(char(1)).append(char(1)).append(char(0x11)).append(char(0));
    appendSegment(out, 0xC0, frame);
    // The standard luminance DC and AC tables.
    const quint8 dcCounts[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    QByteArray dc(1, char(0x00));
    dc.append(reinterpret_cast<const char*>(dcCounts), 16);
    for (int v = 0; v <= 11; ++v)
        dc.append(char(v));
    appendSegment(out, 0xC4, dc);
    const quint8 acCounts[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
    static const quint8 acValues[162] = {
        0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22,
        0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33,
        0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34,
        0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55,
        0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76,
        0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
        0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5,
        0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4,
        0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
        0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
    QByteArray ac(1, char(0x10));
    ac.append(reinterpret_cast<const char*>(acCounts), 16);
    ac.append(reinterpret_cast<const char*>(acValues), 162);
    appendSegment(out, 0xC4, ac);
    appendSegment(out, 0xDA, QByteArray("\x01\x01\x00\x00\x3f\x00", 6));

    const qint64 blocks = qint64((size.width() + 7) / 8) * ((size.height() + 7) / 8);
    BitWriter bits;
    bits.put(0b11110, 5);   // DC category 7
    bits.put(0b1111111, 7); // +127
    bits.put(0b1010, 4);    // end of block
    for (qint64 i = 1; i < blocks; ++i)
        bits.put(0b001010, 6); // DC difference 0, end of block
    QByteArray data = bits.finish();
    if (keepFraction < 1.0) {
        data.truncate(qsizetype(data.size() * keepFraction));
        return out + data;
    }
    return out + data + QByteArray("\xFF\xD9", 2);
}

} // namespace orvane::test
