/*
 * Renders a small text score into interleaved stereo float samples. parseScore reads tempo, drums,
 * melody and chords lines into events timed in beats. synthesiseTune turns beats into seconds and
 * schedules melody tones, chord pads, bass, arpeggios and drum hits on a Mixer. The Mixer sums
 * everything into a dry buffer and a reverb send, and mix() adds the reverb, soft-clips,
 * normalises and hands the dry buffer out. The buffer is the tune plus a fixed tail, and every
 * voice stops at the buffer's end.
 */
#include "tune_synth.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>

#include <array>
#include <cmath>

namespace orvane::builder {

namespace {

// Every bar of every melody or chords line must add up to exactly this many beats.
constexpr int kBeatsPerBar = 4;
// Extra buffer time after the last beat, so releases and the reverb can ring out.
constexpr double kTailSeconds = 2.0;

struct Event {
    double beat = 0;  // start
    double beats = 0; // length
    QList<int> notes; // MIDI numbers; empty for a rest
};

struct Score {
    double tempo = 96;
    // Bars are numbered from 1 and the range includes both ends; the defaults 0 and -1 mean no
    // drums.
    int drumsFrom = 0;
    int drumsTo = -1;
    std::vector<Event> melody;
    std::vector<Event> chords;
    // The tune's total length in beats, taken from the melody once it matches the chords.
    double beats = 0;
};

int pitchClass(QChar letter) {
    static const QHash<QChar, int> classes{
        {QLatin1Char('C'), 0}, {QLatin1Char('D'), 2}, {QLatin1Char('E'), 4}, {QLatin1Char('F'), 5},
        {QLatin1Char('G'), 7}, {QLatin1Char('A'), 9}, {QLatin1Char('B'), 11}};
    // Only the uppercase letters C to B are accepted; anything else gives -1.
    return classes.value(letter, -1);
}

// "C4", "F#5", "Bb3" -> MIDI number, -1 when malformed.
int noteNumber(const QString& name) {
    if (name.size() < 2 || pitchClass(name[0]) < 0)
        return -1;
    int pc = pitchClass(name[0]);
    int at = 1;
    if (name[at] == QLatin1Char('#')) {
        ++pc;
        ++at;
    } else if (name[at] == QLatin1Char('b')) {
        --pc;
        ++at;
    }
    bool ok = false;
    const int octave = name.mid(at).toInt(&ok);
    // Octave 4 starts at 60, so C4 is 60 and A4 is 69. Flats and sharps may cross the octave:
    // "Cb4" gives 59 and "B#4" gives 72.
    return ok ? 12 * (octave + 1) + pc : -1;
}

// "Am7" -> MIDI numbers of the chord voiced around middle C, -1 entries never; empty when malformed.
QList<int> chordNotes(const QString& name) {
    if (name.isEmpty() || pitchClass(name[0]) < 0)
        return {};
    int root = pitchClass(name[0]);
    int at = 1;
    if (at < name.size() && (name[at] == QLatin1Char('#') || name[at] == QLatin1Char('b'))) {
        // The root can end up at -1 or 12 here; the modulo steps below wrap it back into 0 to 11.
        root += name[at] == QLatin1Char('#') ? 1 : -1;
        ++at;
    }
    static const QHash<QString, QList<int>> qualities{{QString(), {0, 4, 7}},
                                                      {QStringLiteral("m"), {0, 3, 7}},
                                                      {QStringLiteral("7"), {0, 4, 7, 10}},
                                                      {QStringLiteral("maj7"), {0, 4, 7, 11}},
                                                      {QStringLiteral("m7"), {0, 3, 7, 10}},
                                                      {QStringLiteral("sus4"), {0, 5, 7}},
                                                      {QStringLiteral("sus2"), {0, 2, 7}},
                                                      {QStringLiteral("add9"), {0, 4, 7, 14}}};
    const auto quality = qualities.constFind(name.mid(at));
    if (quality == qualities.constEnd())
        return {};
    QList<int> notes;
    for (int interval : *quality) {
        // Each chord tone starts in the octave from 48 and is raised to at least 55; intervals of
        // 12 or more gain an extra octave. Am7 (root 9) gives 57, 60, 64 and 55, and then the bass
        // 45 is put in front.
        int n = 48 + ((root + interval) % 12 + 12) % 12 + (interval >= 12 ? 12 : 0);
        while (n < 55)
            n += 12; // keep the pad between G3 and G4: close voicing, smooth changes
        notes.append(n);
    }
    notes.prepend(36 + (root % 12 + 12) % 12); // bass root, first
    return notes;
}

// Parses one melody or chords line in "name length" pairs, with bars separated by '|'. The name
// "R" is a rest. `beat` is passed by reference, so successive lines of the same kind continue
// where the last one ended. A malformed note becomes {-1}, which the front() check below catches.
Result<std::vector<Event>> parseLine(const QString& text, bool chords, int lineNumber, double& beat) {
    std::vector<Event> events;
    const QStringList bars = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& bar : bars) {
        const QStringList tokens = bar.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.isEmpty())
            continue;
        if (tokens.size() % 2)
            return fail(QStringLiteral("line %1: \"%2\" is not name-length pairs")
                            .arg(lineNumber)
                            .arg(bar.trimmed()));
        double barBeats = 0;
        for (qsizetype i = 0; i < tokens.size(); i += 2) {
            Event event;
            event.beat = beat + barBeats;
            event.beats = tokens[i + 1].toDouble();
            if (event.beats <= 0)
                return fail(QStringLiteral("line %1: bad length \"%2\"").arg(lineNumber).arg(tokens[i + 1]));
            if (tokens[i] != QLatin1String("R")) {
                event.notes = chords ? chordNotes(tokens[i]) : QList<int>{noteNumber(tokens[i])};
                if (event.notes.isEmpty() || event.notes.front() < 0)
                    return fail(
                        QStringLiteral("line %1: unknown %2 \"%3\"")
                            .arg(lineNumber)
                            .arg(chords ? QStringLiteral("chord") : QStringLiteral("note"), tokens[i]));
            }
            barBeats += event.beats;
            events.push_back(event);
        }
        // A bar such as "C4 1 E4 1 G4 2" adds up to 4 and passes; the tolerance absorbs rounding
        // in lengths like 0.333.
        if (std::abs(barBeats - kBeatsPerBar) > 1e-6)
            return fail(QStringLiteral("line %1: the bar \"%2\" has %3 beats, not 4")
                            .arg(lineNumber)
                            .arg(bar.trimmed())
                            .arg(barBeats));
        beat += barBeats;
    }
    return events;
}

Result<Score> parseScore(const QString& text) {
    Score score;
    double melodyBeat = 0;
    double chordBeat = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Everything after '#' is a comment. The first word is the keyword and the rest of the
        // line is its argument.
        const QString line = lines[n].section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const QString keyword = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (keyword == QLatin1String("tempo")) {
            // A tempo that does not parse becomes 0, which the range check below rejects.
            score.tempo = rest.toDouble();
        } else if (keyword == QLatin1String("drums")) {
            // "drums 3 6" puts drums on bars 3 through 6.
            score.drumsFrom = rest.section(QLatin1Char(' '), 0, 0).toInt();
            score.drumsTo = rest.section(QLatin1Char(' '), 1, 1).toInt();
        } else if (keyword == QLatin1String("melody") || keyword == QLatin1String("chords")) {
            const bool chords = keyword == QLatin1String("chords");
            Result<std::vector<Event>> events =
                parseLine(rest, chords, int(n) + 1, chords ? chordBeat : melodyBeat);
            if (!events.ok())
                return fail(events.error());
            auto& target = chords ? score.chords : score.melody;
            target.insert(target.end(), events.value().begin(), events.value().end());
        } else {
            return fail(QStringLiteral("line %1: unknown keyword \"%2\"").arg(n + 1).arg(keyword));
        }
    }
    if (score.tempo < 40 || score.tempo > 220)
        return fail(QStringLiteral("the tempo must be 40 to 220"));
    // An empty melody is rejected too, since it leaves the length at zero.
    if (melodyBeat == 0 || std::abs(melodyBeat - chordBeat) > 1e-6)
        return fail(QStringLiteral("melody (%1 beats) and chords (%2 beats) must be equally long")
                        .arg(melodyBeat)
                        .arg(chordBeat));
    score.beats = melodyBeat;
    return score;
}

double frequency(int midi) {
    // Equal temperament with MIDI 69 at 440 Hz, so 60 gives about 261.6 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A sine by rotation: one complex multiply a sample instead of a sin() call.
class Oscillator {
public:
    // Each sample rotates the phasor (m_cos, m_sin) by the angle 2π·hz/rate. It starts at phase 0,
    // so the first output is sin of one step.
    Oscillator(double hz, int rate)
        : m_stepCos(std::cos(2 * M_PI * hz / rate)), m_stepSin(std::sin(2 * M_PI * hz / rate)) {}
    double next() {
        const double c = m_cos * m_stepCos - m_sin * m_stepSin;
        m_sin = m_sin * m_stepCos + m_cos * m_stepSin;
        m_cos = c;
        // Rounding slowly changes the phasor's length, and with it the amplitude; rescaling it
        // every 4096 samples keeps that drift from building up.
        if (++m_count % 4096 == 0) { // keep the phasor on the unit circle
            const double norm = 1.0 / std::sqrt(m_cos * m_cos + m_sin * m_sin);
            m_cos *= norm;
            m_sin *= norm;
        }
        return m_sin;
    }

private:
    double m_stepCos, m_stepSin;
    double m_cos = 1, m_sin = 0;
    int m_count = 0;
};

// exp(-t / tau) advanced one sample at a time.
double decayStep(double tau, int rate) {
    // A per-sample factor that makes a value fall to 1/e after `tau` seconds. At 44100 Hz, tau
    // 0.006 gives about 0.99623.
    return std::exp(-1.0 / (tau * rate));
}

// Keeps two interleaved stereo buffers (left, right per frame): the dry signal and a send that
// feeds the reverb. Each voice adds into them, and mix() must come last because it moves the dry
// buffer out.
class Mixer {
public:
    Mixer(qint64 frames, int rate)
        : m_rate(rate), m_dry(size_t(frames) * 2, 0.0f), m_send(size_t(frames) * 2, 0.0f) {}

    // One tone: partials fading faster the higher they are, a quick attack, two-stage decay, release after
    // `seconds`.
    void tone(double start, double seconds, double hz, double gain, double pan, double decay, double release,
              const std::array<double, 4>& partials, double reverb) {
        const qint64 first = qint64(start * m_rate);
        const qint64 held = qint64(seconds * m_rate);
        const qint64 length = qint64((seconds + release) * m_rate);
        // Constant-power panning from -1 (left) to 1 (right): at pan 0 each side gets about 0.707
        // × gain.
        const float left = float(gain * std::sqrt(0.5 * (1 - pan)));
        const float right = float(gain * std::sqrt(0.5 * (1 + pan)));
        std::vector<Oscillator> oscillators;
        std::array<double, 4> level = partials;
        std::array<double, 4> fade{};
        for (size_t h = 0; h < partials.size(); ++h) {
            oscillators.emplace_back(hz * double(h + 1), m_rate);
            // Partial h (counted from 0) plays at (h+1) × hz and fades with a time constant of
            // 1/(0.8h) seconds: 1.25 s for the second partial, 0.625 s for the third. The
            // fundamental does not fade.
            fade[h] = h == 0 ? 1.0 : decayStep(1.0 / (0.8 * double(h)), m_rate);
        }
        double attack = 1;
        const double attackStep = decayStep(0.006, m_rate);
        // The sound starts at 60% in a fast-decaying part and 40% in one decaying five times
        // slower. The tail starts falling only after `held` samples, and (1 - attack) rises from 0
        // with a 6 ms time constant.
        double fast = 0.6, slow = 0.4, tail = 1;
        const double fastStep = decayStep(decay, m_rate), slowStep = decayStep(decay * 5, m_rate);
        const double tailStep = decayStep(std::max(0.01, release / 4), m_rate);
        for (qint64 i = 0; i < length; ++i) {
            const qint64 at = first + i;
            if (at * 2 + 1 >= qint64(m_dry.size()))
                break;
            attack *= attackStep;
            fast *= fastStep;
            slow *= slowStep;
            if (i > held)
                tail *= tailStep;
            double s = 0;
            for (size_t h = 0; h < oscillators.size(); ++h) {
                // A partial with zero weight is skipped, and its oscillator is never advanced.
                if (partials[h] <= 0)
                    continue;
                s += level[h] * oscillators[h].next();
                level[h] *= fade[h];
            }
            const float v = float(s * (1 - attack) * (fast + slow) * tail);
            m_dry[size_t(at * 2)] += v * left;
            m_dry[size_t(at * 2 + 1)] += v * right;
            m_send[size_t(at * 2)] += float(v * left * reverb);
            m_send[size_t(at * 2 + 1)] += float(v * right * reverb);
        }
    }

    // A slow-rising, slow-falling pad voice (two detuned oscillators spread left and right).
    void pad(double start, double seconds, double hz, double gain) {
        const qint64 first = qint64(start * m_rate);
        const double release = 0.7;
        const qint64 length = qint64((seconds + release) * m_rate);
        // The two sides are detuned by ±0.2% to give width. An octave is added on the left and a
        // slightly sharp third harmonic on the right.
        Oscillator left(hz * 0.998, m_rate), right(hz * 1.002, m_rate), octave(hz * 2, m_rate),
            fifth(hz * 3 * 1.002, m_rate);
        for (qint64 i = 0; i < length; ++i) {
            const qint64 at = first + i;
            if (at * 2 + 1 >= qint64(m_dry.size()))
                break;
            const double t = double(i) / m_rate;
            // A linear rise over 0.35 s, then a linear fall to zero over the 0.7 s release.
            double env = std::min(1.0, t / 0.35);
            if (t > seconds)
                env *= std::max(0.0, 1 - (t - seconds) / release);
            const double l = left.next() + 0.2 * octave.next();
            const double r = right.next() + 0.1 * fifth.next();
            m_dry[size_t(at * 2)] += float(l * env * gain);
            m_dry[size_t(at * 2 + 1)] += float(r * env * gain);
            m_send[size_t(at * 2)] += float(l * env * gain * 0.6);
            m_send[size_t(at * 2 + 1)] += float(r * env * gain * 0.6);
        }
    }

    void kick(double start, double gain) {
        const qint64 first = qint64(start * m_rate);
        double phase = 0;
        for (qint64 i = 0; i < qint64(0.25 * m_rate) && (first + i) * 2 + 1 < qint64(m_dry.size()); ++i) {
            const double t = double(i) / m_rate;
            // The pitch sweeps from 138 Hz down toward 48 Hz with a 30 ms time constant. The
            // amplitude dies with a 90 ms time constant, and the hit is mono and dry only.
            phase += 2 * M_PI * (48 + 90 * std::exp(-t / 0.03)) / m_rate;
            const float v = float(std::sin(phase) * std::exp(-t / 0.09) * gain);
            m_dry[size_t((first + i) * 2)] += v;
            m_dry[size_t((first + i) * 2 + 1)] += v;
        }
    }

    void shaker(double start, double gain, double pan, QRandomGenerator& random) {
        const qint64 first = qint64(start * m_rate);
        double previous = 0;
        // A 60 ms noise burst with a 4 ms rise and an 18 ms decay. Its pan is linear rather than
        // constant-power, and it does not feed the reverb.
        for (qint64 i = 0; i < qint64(0.06 * m_rate) && (first + i) * 2 + 1 < qint64(m_dry.size()); ++i) {
            const double t = double(i) / m_rate;
            const double noise = random.generateDouble() * 2 - 1;
            const double bright = noise - previous; // a first difference keeps only the hiss
            previous = noise;
            const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.018);
            m_dry[size_t((first + i) * 2)] += float(bright * env * gain * (1 - pan) * 0.5);
            m_dry[size_t((first + i) * 2 + 1)] += float(bright * env * gain * (1 + pan) * 0.5);
        }
    }

    std::vector<float> mix() {
        // Schroeder reverb on the send: four combs and two all-passes per channel.
        const std::array<int, 4> combs{1116, 1188, 1277, 1356};
        const std::array<int, 2> allpasses{556, 441};
        const size_t frames = m_dry.size() / 2;
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<float> wet(frames, 0.0f);
            for (int delay : combs) {
                // The right channel's combs are 23 samples longer, so the two channels' reverbs do
                // not match exactly.
                delay += ch * 23;
                std::vector<float> buffer(size_t(delay), 0.0f);
                float damped = 0;
                for (size_t i = 0; i < frames; ++i) {
                    const float out = buffer[i % size_t(delay)];
                    // A one-pole low-pass in the feedback path, so the repeats lose their highs as
                    // they circulate with a feedback of 0.8.
                    damped = out * 0.6f + damped * 0.4f;
                    buffer[i % size_t(delay)] = m_send[i * 2 + size_t(ch)] + damped * 0.8f;
                    wet[i] += out * 0.25f;
                }
            }
            for (int delay : allpasses) {
                std::vector<float> buffer(size_t(delay), 0.0f);
                for (size_t i = 0; i < frames; ++i) {
                    const float stored = buffer[i % size_t(delay)];
                    const float in = wet[i];
                    buffer[i % size_t(delay)] = in + stored * 0.5f;
                    wet[i] = stored - in * 0.5f;
                }
            }
            for (size_t i = 0; i < frames; ++i)
                m_dry[i * 2 + size_t(ch)] += wet[i] * 0.35f;
        }
        float peak = 0;
        for (float& s : m_dry) {
            // tanh softly limits the peaks. The buffer is then scaled so its loudest sample is
            // 0.89; a silent buffer keeps scale 1, which avoids a division by zero.
            s = std::tanh(s * 1.1f);
            peak = std::max(peak, std::abs(s));
        }
        const float scale = peak > 0 ? 0.89f / peak : 1.0f;
        for (float& s : m_dry)
            s *= scale;
        return std::move(m_dry);
    }

private:
    int m_rate;
    std::vector<float> m_dry;
    std::vector<float> m_send;
};

} // namespace

Result<std::vector<float>> synthesiseTune(const QString& text, int sampleRate) {
    Result<Score> parsed = parseScore(text);
    if (!parsed.ok())
        return fail(parsed.error());
    const Score& score = parsed.value();
    // Seconds per beat: at 96 bpm a beat lasts 0.625 s.
    const double beat = 60.0 / score.tempo;
    const double seconds = score.beats * beat;
    Mixer mixer(qint64((seconds + kTailSeconds) * sampleRate), sampleRate);

    // Melody notes are held for 95% of their event length, which leaves a small gap between
    // repeated notes.
    for (const Event& e : score.melody)
        if (!e.notes.isEmpty())
            mixer.tone(e.beat * beat, e.beats * beat * 0.95, frequency(e.notes.front()), 0.27, 0, 0.45, 0.25,
                       {1.0, 0.42, 0.16, 0.06}, 0.5);
    // A fixed seed makes the shaker noise, and so the whole output, the same on every run.
    QRandomGenerator random(20240601);
    for (const Event& e : score.chords) {
        if (e.notes.isEmpty())
            continue;
        const double start = e.beat * beat;
        const double length = e.beats * beat;
        // Index 0 holds the bass root, so the pads play only the voiced chord tones after it.
        for (qsizetype v = 1; v < e.notes.size(); ++v)
            mixer.pad(start, length, frequency(e.notes[v]), 0.035);
        // Bass on the first and third beat of the chord, arpeggio in eighths above it.
        for (double b = 0; b < e.beats; b += 2)
            mixer.tone(start + b * beat, std::min(2.0, e.beats - b) * beat * 0.9, frequency(e.notes.front()),
                       0.2, 0, 0.5, 0.15, {1.0, 0.35, 0.1, 0.0}, 0.05);
        // A 4-beat chord with four pad notes gives 8 eighth-note steps. They cycle through indices
        // 1, 2, 3, 4, 1, 2, 3, 4, each an octave above the pad.
        for (int step = 0; step < int(e.beats * 2); ++step) {
            const int note = e.notes[1 + step % int(e.notes.size() - 1)] + 12;
            mixer.tone(start + step * beat / 2, beat / 2, frequency(note), 0.045, 0.35, 0.2, 0.2,
                       {1.0, 0.2, 0.05, 0.0}, 0.7);
        }
    }
    // Bar 0 is clamped to 1. Kicks fall on beats 1 and 3, a soft shaker on every off-beat, and a
    // louder one on beats 2 and 4.
    for (int bar = std::max(1, score.drumsFrom); bar <= score.drumsTo; ++bar) {
        const double barStart = (bar - 1) * kBeatsPerBar * beat;
        for (int b = 0; b < kBeatsPerBar; ++b) {
            if (b % 2 == 0)
                mixer.kick(barStart + b * beat, 0.38);
            mixer.shaker(barStart + (b + 0.5) * beat, 0.05, 0.3, random);
            if (b % 2 == 1)
                mixer.shaker(barStart + b * beat, 0.09, -0.2, random);
        }
    }
    std::vector<float> samples = mixer.mix();
    // Fade the last two seconds of the tune into the tail.
    const size_t frames = samples.size() / 2;
    const size_t fade = size_t(2.0 * sampleRate);
    // The buffer is the tune plus the 2 s tail, so this fade covers the tail. The gain falls
    // linearly from 1 to 1/fade at the last frame.
    for (size_t i = frames > fade ? frames - fade : 0; i < frames; ++i) {
        const float gain = float(frames - i) / float(fade);
        samples[i * 2] *= gain;
        samples[i * 2 + 1] *= gain;
    }
    return samples;
}

} // namespace orvane::builder
