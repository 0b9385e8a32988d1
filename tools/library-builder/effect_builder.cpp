/*
 * Turns an effect recipe file into a plan, then into frames. planEffect reads the recipe INI,
 * copies the required keys of section wj_x_g_c_l_0 into the parameter text the library stores,
 * checks the frame counts, and reads a [recipe] section that describes either particles or a
 * styled word. writeEffectParameters writes that text, and writeEffectFrame draws frame k at scale
 * 1 and at kProductionScale. Each frame depends only on the plan and its number: particles are
 * regenerated from the seed every frame, and the word image is cached per recipe and scale under a
 * mutex.
 */
#include "effect_builder.h"

#include "library/ini_file.h"
#include "library/packed_file.h"
#include "png_writer.h"
#include "template_source.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QPainter>
#include <QRandomGenerator>
#include <QtMath>

namespace orvane::builder {

namespace {

const QString kSection = QStringLiteral("wj_x_g_c_l_0");

// A clamped smoothstep: 0 at or below 0, 1 at or above 1, with flat ends; 0.5 gives 0.5.
double smoothStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Overshoots past 1 before settling. With c = 1.70158, t = 0 gives 0, t = 0.6 gives about 1.10,
// and t = 1 gives exactly 1.
double easeOutBack(double t) {
    t = std::clamp(t, 0.0, 1.0);
    const double c = 1.70158;
    return 1 + (c + 1) * std::pow(t - 1, 3) + c * std::pow(t - 1, 2);
}

// Fades the whole effect in and out, so no effect pops on or off the picture.
double envelope(int f, int frames, int edge) {
    // The edge is capped at a quarter of the frames, and at 1 or more. With 125 frames and an edge
    // of 8, frame 0 gets smoothStep(1/8) ≈ 0.04. Frames 7 to 117 get full strength, and the last
    // frame, 124, again gets about 0.04.
    edge = std::max(1, std::min(edge, frames / 4));
    return smoothStep((f + 1.0) / edge) * smoothStep(double(frames - f) / edge);
}

QList<QColor> colourList(const QString& text) {
    QList<QColor> colours;
    // Entries are comma-separated and trimmed; empty entries are skipped.
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        colours.append(colourFromText(item.trimmed()));
    return colours;
}

struct Particle {
    QPointF start;
    double speed;
    double swayAmplitude;
    double swayFrequency;
    double phase;
    double rotation;
    double spin;
    double size;
    int colour;
};

Particle particle(const EffectPlan& plan, int i) {
    // Each particle gets its own generator, seeded with seed × 7919 + index. A particle therefore
    // has the same start, speed, sway and size in every frame without stored state, and adding
    // particles leaves the earlier ones unchanged.
    QRandomGenerator random(plan.seed * 7919u + quint32(i));
    const QSize view = plan.size;
    Particle p;
    p.start = QPointF(random.generateDouble() * view.width(), random.generateDouble() * view.height());
    p.speed = 0.6 + random.generateDouble() * 0.8;
    p.swayAmplitude = 6 + random.generateDouble() * 18;
    p.swayFrequency = 0.05 + random.generateDouble() * 0.08;
    p.phase = random.generateDouble() * 2 * M_PI;
    p.rotation = random.generateDouble() * 360;
    p.spin = (random.generateDouble() - 0.5) * 8;
    p.size = plan.minSize + random.generateDouble() * (plan.maxSize - plan.minSize);
    // The colour index runs from 0 to the colour count − 1. An empty list bounds it at 1, which
    // gives index 0, and value() below turns that into white.
    p.colour = int(random.bounded(quint32(std::max<qsizetype>(1, plan.colours.size()))));
    return p;
}

void drawParticles(QPainter& painter, const EffectPlan& plan, int f) {
    const double h = plan.size.height();
    const double w = plan.size.width();
    const double fade = envelope(f, plan.frameCount, 8);
    for (int i = 0; i < plan.count; ++i) {
        const Particle p = particle(plan, i);
        QPointF at = p.start;
        double alpha = fade;
        double scale = 1;
        // Handles twinkle, flash and the moving motions; any motion other than drift or rise paces
        // like fall (2.2).
        if (plan.motion == QLatin1String("twinkle")) {
            // Under twinkle, alpha and size follow a sine of the frame, and the size ranges from
            // 0.6 to 1.1.
            const double wave = 0.5 + 0.5 * std::sin(p.phase + f * p.swayFrequency * 3);
            alpha *= wave;
            scale = 0.6 + 0.5 * wave;
        } else if (plan.motion == QLatin1String("flash")) {
            // Light blobs that swell and fade once, each at its own moment.
            const double t = std::clamp((f - p.phase * 2) / (plan.frameCount * 0.6), 0.0, 1.0);
            alpha *= std::sin(t * M_PI);
            scale = 0.7 + 0.6 * t;
        } else {
            // fall, drift, rise: wrap around outside the view, so density stays even and nothing jumps in
            // sight.
            const double pace = plan.motion == QLatin1String("drift")  ? 0.9
                                : plan.motion == QLatin1String("rise") ? -2.0
                                                                       : 2.2;
            // y wraps over a span of the view height plus one particle size above and one below.
            // The double fmod keeps the result positive for rise's negative pace. For h = 600 and
            // size 20, the span is 640, and a raw y of 650 becomes 10 − 20 = −10, just above the
            // top.
            const double span = h + 2 * p.size;
            double y = p.start.y() + pace * p.speed * f + p.size;
            y = std::fmod(std::fmod(y, span) + span, span) - p.size;
            at =
                QPointF(p.start.x() + p.swayAmplitude * std::sin(p.phase + f * p.swayFrequency) + 0.4 * f, y);
            if (at.x() > w + p.size)
                at.rx() -= w + 2 * p.size;
        }
        // Particles that are nearly invisible are skipped without drawing.
        if (alpha <= 0.01)
            continue;
        painter.save();
        painter.setOpacity(std::clamp(alpha, 0.0, 1.0));
        painter.translate(at);
        // Spin is up to ±4 degrees per frame, added to the particle's fixed start angle.
        painter.rotate(p.rotation + p.spin * f);
        const double s = p.size * scale;
        paintSprite(painter, plan.sprite, QRectF(-s / 2, -s / 2, s, s),
                    plan.colours.value(p.colour, Qt::white), plan.accent);
        painter.restore();
    }
}

TextStyle scaledStyle(TextStyle style, double scale) {
    // Every length in the style is multiplied, so the production-scale word matches the scale-1
    // word enlarged; the integer radii are rounded.
    style.pixelSize *= scale;
    style.outlineWidth *= scale;
    style.glowRadius = qRound(style.glowRadius * scale);
    style.shadowOffset *= scale;
    style.shadowBlur = qRound(style.shadowBlur * scale);
    style.spacing *= scale;
    return style;
}

// The styled word is the same in every frame of a series: drawn once per effect and scale.
QImage wordImage(const EffectPlan& plan, double scale) {
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    // The key is the recipe file plus the scale, so plans from the same recipe share one image.
    // The lock is released while painting, so two threads may paint the same word, and the later
    // insert replaces the earlier, equal image.
    const QString key = plan.recipeFile + QLatin1Char('@') + QString::number(scale);
    {
        QMutexLocker lock(&mutex);
        if (cache.contains(key))
            return cache.value(key);
    }
    const QSize size(qRound(plan.size.width() * scale), qRound(plan.size.height() * scale));
    QImage word(size, QImage::Format_ARGB32_Premultiplied);
    word.fill(Qt::transparent);
    paintText(word, QRectF(QPointF(0, 0), size), scaledStyle(plan.style, scale));
    QMutexLocker lock(&mutex);
    cache.insert(key, word);
    return word;
}

// A band of light crossing the word, kept inside its letters.
QImage withShine(QImage word, double position) {
    QPainter p(&word);
    // SourceAtop keeps the word's alpha, so the band lights only existing letter pixels.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    // The band's centre moves from 30% of the width left of the word at position 0 to 130% at
    // position 1, so it starts and ends outside the word.
    const double x = -0.3 * word.width() + position * 1.6 * word.width();
    QLinearGradient band(QPointF(x - word.width() * 0.12, 0),
                         QPointF(x + word.width() * 0.12, word.height() * 0.4));
    band.setColorAt(0, QColor(255, 255, 255, 0));
    band.setColorAt(0.5, QColor(255, 255, 255, 190));
    band.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(word.rect(), band);
    return word;
}

// Reveals the word from its start with a soft edge (left to right, or top to bottom for vertical words).
QImage revealed(QImage word, double progress, bool vertical) {
    QPainter p(&word);
    // DestinationIn multiplies the word's alpha by the mask, which is opaque behind the edge and
    // transparent beyond it.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const double length = vertical ? word.height() : word.width();
    const double edge = length * 0.15;
    // at runs from −15% to 115% of the length, so progress 0 hides the whole word and progress 1
    // shows all of it.
    const double at = -edge + progress * (length + 2 * edge);
    QLinearGradient mask(vertical ? QPointF(0, at - edge) : QPointF(at - edge, 0),
                         vertical ? QPointF(0, at) : QPointF(at, 0));
    mask.setColorAt(0, QColor(0, 0, 0, 255));
    mask.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(word.rect(), mask);
    return word;
}

void drawText(QPainter& painter, const EffectPlan& plan, int f, double scale, QSize canvas) {
    const int in = 12;
    const int out = 10;
    const int n = plan.frameCount;
    QImage word = wordImage(plan, scale);
    // Frames are 0-based here. The word fades in over about 8.4 frames (12 × 0.7) and fades out
    // over the last 10.
    double alpha = smoothStep(double(f + 1) / (in * 0.7)) * smoothStep(double(n - f) / out);
    double zoom = 1;
    QPointF shift(0, 0);
    // pop grows from 0.4 with an overshoot over 12 frames, then swells another 15% over the last
    // 10. slide enters from a quarter canvas to the left and leaves 10% to the right.
    if (plan.motion == QLatin1String("pop")) {
        zoom = 0.4 + 0.6 * easeOutBack(double(f) / in);
        if (f > n - out)
            zoom += 0.15 * double(f - (n - out)) / out;
    } else if (plan.motion == QLatin1String("slide")) {
        shift.setX(-(1 - smoothStep(double(f) / in)) * canvas.width() * 0.25);
        if (f > n - out)
            shift.setX(double(f - (n - out)) / out * canvas.width() * 0.1);
    } else if (plan.motion == QLatin1String("wipe")) {
        // wipe reveals the word over about 19 frames and drops the fade-in, keeping only the
        // fade-out.
        word = revealed(word, double(f) / (in * 1.6), plan.style.vertical);
        alpha = smoothStep(double(n - f) / out);
    }
    if (plan.motion == QLatin1String("fade") || plan.motion == QLatin1String("pop")) {
        // The shine crosses between frame 12 and 10 frames before the end; a denominator of at
        // least 1 avoids dividing by zero in short effects.
        const double shine = double(f - in) / std::max(1, n - in - out);
        if (shine > 0 && shine < 1)
            word = withShine(word, shine);
    }
    painter.save();
    painter.setOpacity(std::clamp(alpha, 0.0, 1.0));
    painter.translate(canvas.width() / 2.0 + shift.x(), canvas.height() / 2.0 + shift.y());
    painter.scale(zoom, zoom);
    painter.drawImage(QPointF(-word.width() / 2.0, -word.height() / 2.0), word);
    painter.restore();
    // Sparkles are six twinkling glints that share the plan's seed, colours and size; the
    // painter's scale lets drawParticles work in the plan's unscaled coordinates.
    if (plan.sparkles) {
        EffectPlan glints = plan;
        glints.sprite = QStringLiteral("sparkle");
        glints.motion = QStringLiteral("twinkle");
        glints.count = 6;
        glints.minSize = 10;
        glints.maxSize = 22;
        painter.save();
        painter.scale(scale, scale);
        drawParticles(painter, glints, f);
        painter.restore();
    }
}

} // namespace

Result<EffectPlan> planEffect(const QString& recipeFile, const QString& folder, bool text) {
    Result<QByteArray> bytes = readWholeFile(recipeFile);
    if (!bytes.ok())
        return fail(bytes.error());
    const QString source = QString::fromUtf8(bytes.value());
    const IniFile ini = IniFile::parse(source);
    const QString recipe = QStringLiteral("recipe");
    EffectPlan plan;
    plan.recipeFile = recipeFile;
    plan.folder = folder;
    plan.text = text;
    // Two keys are always required and five more for text effects. They are copied in order into a
    // one-section parameter text, and a key that is missing or empty fails with its name.
    QStringList keys{QStringLiteral("wj_x_g_c_l_0"), QStringLiteral("wj_x_g_c_l_sum")};
    if (text)
        keys << QStringLiteral("wj_x_g_c_l_1") << QStringLiteral("wj_x_g_c_l_wz")
             << QStringLiteral("wj_x_g_c_l_wz1") << QStringLiteral("wj_x_g_c_l_wz2")
             << QStringLiteral("wxcs03");
    QString parameters = QLatin1Char('[') + kSection + QStringLiteral("]\n");
    for (const QString& key : keys) {
        const QString value = ini.value(kSection, key);
        if (value.isEmpty())
            return fail(QStringLiteral("%1: [%2] lacks %3").arg(recipeFile, kSection, key));
        parameters += key + QLatin1Char('=') + value + QLatin1Char('\n');
    }
    plan.parameters = parameters;
    plan.frameCount = ini.value(kSection, QStringLiteral("wj_x_g_c_l_sum")).toInt();
    // The frame count must be 1 to 250. A text effect's still frame must be one of those frames,
    // and its position rule must be n or z.
    if (plan.frameCount < 1 || plan.frameCount > 250)
        return fail(QStringLiteral("%1: the frame count must be 1 to 250").arg(recipeFile));
    if (text) {
        const int still = ini.value(kSection, QStringLiteral("wj_x_g_c_l_1")).toInt();
        if (still < 1 || still > plan.frameCount)
            return fail(QStringLiteral("%1: the still frame is not one of the frames").arg(recipeFile));
        const QString rule = ini.value(kSection, QStringLiteral("wj_x_g_c_l_wz"));
        if (rule != QLatin1String("n") && rule != QLatin1String("z"))
            return fail(QStringLiteral("%1: the position rule must be n or z").arg(recipeFile));
    }
    plan.kind = ini.value(recipe, QStringLiteral("kind"));
    plan.motion = ini.value(recipe, QStringLiteral("motion"));
    plan.sprite = ini.value(recipe, QStringLiteral("sprite"));
    plan.colours = colourList(ini.value(recipe, QStringLiteral("colours")));
    plan.accent = colourFromText(ini.value(recipe, QStringLiteral("accent")));
    // count keeps the plan's default when the key is absent.
    plan.count = ini.contains(recipe, QStringLiteral("count"))
                     ? ini.value(recipe, QStringLiteral("count")).toInt()
                     : plan.count;
    const QStringList sizes =
        ini.value(recipe, QStringLiteral("size")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // size must be exactly two comma-separated numbers; otherwise the default sizes stay.
    if (sizes.size() == 2) {
        plan.minSize = sizes[0].toDouble();
        plan.maxSize = sizes[1].toDouble();
    }
    plan.seed = ini.value(recipe, QStringLiteral("seed")).toUInt();
    plan.sparkles = ini.value(recipe, QStringLiteral("sparkles")) == QLatin1String("yes");
    if (plan.kind == QLatin1String("text")) {
        QJsonObject style;
        // Recipe entries become the JSON keys that TextStyle::fromJson reads, and a literal \n in
        // text, font or align becomes a line break.
        for (const char* key : {"text", "font", "align"})
            if (ini.contains(recipe, QLatin1String(key)))
                style.insert(QLatin1String(key), ini.value(recipe, QLatin1String(key))
                                                     .replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        for (const char* key : {"px", "weight", "outlineWidth", "glowRadius", "shadowBlur", "spacing"})
            if (ini.contains(recipe, QLatin1String(key)))
                style.insert(QLatin1String(key), ini.value(recipe, QLatin1String(key)).toDouble());
        for (const char* key : {"outline", "glow", "shadow"})
            if (ini.contains(recipe, QLatin1String(key)))
                style.insert(QLatin1String(key), ini.value(recipe, QLatin1String(key)));
        const QStringList fill =
            ini.value(recipe, QStringLiteral("fill")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (fill.size() == 2)
            style.insert(QStringLiteral("fill"), QJsonArray{fill[0].trimmed(), fill[1].trimmed()});
        else if (fill.size() == 1)
            style.insert(QStringLiteral("fill"), fill[0].trimmed());
        style.insert(QStringLiteral("vertical"),
                     ini.value(recipe, QStringLiteral("vertical")) == QLatin1String("yes"));
        style.insert(QStringLiteral("italic"),
                     ini.value(recipe, QStringLiteral("italic")) == QLatin1String("yes"));
        plan.style = TextStyle::fromJson(style);
        plan.size = QSize(ini.value(recipe, QStringLiteral("width")).toInt(),
                          ini.value(recipe, QStringLiteral("height")).toInt());
        if (plan.style.text.isEmpty() || plan.size.isEmpty())
            return fail(QStringLiteral("%1: a text recipe needs text, width and height").arg(recipeFile));
    } else if (plan.kind == QLatin1String("particles")) {
        // Particle effects always use the fixed kEffectView size; text recipes give their own
        // width and height.
        plan.size = kEffectView;
        if (plan.colours.isEmpty() || plan.sprite.isEmpty())
            return fail(QStringLiteral("%1: a particle recipe needs sprite and colours").arg(recipeFile));
    } else {
        return fail(QStringLiteral("%1: [recipe] kind must be particles or text").arg(recipeFile));
    }
    // The recipe kind must match the caller's choice: text effects take text recipes, and picture
    // effects take particle recipes.
    if (text != (plan.kind == QLatin1String("text")))
        return fail(
            QStringLiteral("%1: picture effects are particles, text effects are text").arg(recipeFile));
    // An absent or unreadable accent becomes the first colour 15% darker, or white when there are
    // no colours.
    if (!plan.accent.isValid())
        plan.accent = plan.colours.isEmpty() ? QColor(Qt::white) : plan.colours.front().darker(115);
    return plan;
}

Status writeEffectParameters(const EffectPlan& plan) {
    if (!QDir().mkpath(plan.folder))
        return fail(QStringLiteral("cannot create %1").arg(plan.folder));
    // The parameter file is named after its folder: a folder …/abc gets …/abc/abc.ini, written
    // through libraryIniText.
    const QString file =
        plan.folder + QLatin1Char('/') + QFileInfo(plan.folder).fileName() + QStringLiteral(".ini");
    return writeWholeFile(file, libraryIniText(plan.parameters));
}

QImage drawEffectFrame(const EffectPlan& plan, int k, double scale) {
    // k is 1-based, as in the file names, and the drawing code receives k − 1. Particles are drawn
    // in plan coordinates and scaled by the painter, while text is drawn at the scaled size
    // directly, from its own scaled word image.
    const QSize canvas(qRound(plan.size.width() * scale), qRound(plan.size.height() * scale));
    QImage frame(canvas, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (plan.text) {
        drawText(painter, plan, k - 1, scale, canvas);
    } else {
        painter.scale(scale, scale);
        drawParticles(painter, plan, k - 1);
    }
    return frame;
}

Status writeEffectFrame(const EffectPlan& plan, int k) {
    // Frame k goes to k.png at scale 1 and to 2_k.png at kProductionScale; the second is not
    // written when the first fails.
    if (Status s = writeFastPng(plan.folder + QStringLiteral("/%1.png").arg(k), drawEffectFrame(plan, k, 1));
        !s)
        return s;
    return writeFastPng(plan.folder + QStringLiteral("/2_%1.png").arg(k),
                        drawEffectFrame(plan, k, kProductionScale));
}

} // namespace orvane::builder
