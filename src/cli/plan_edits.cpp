// The hand edits of orvane-cli plan: the template management and crop windows driven from the command line.
#include "cli/plan_edits.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "matching/template_management.h"
#include "photos/crop_editor.h"

#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace orvane::cli {

namespace {

// True only when the whole word parses as an int: "12" passes, while "12x" and "" fail.
bool isInt(const QString& word) {
    bool ok = false;
    word.toInt(&ok);
    return ok;
}

// Number of integer arguments each crop operation takes, or -1 for an unknown one.
int cropOperandCount(const QString& op) {
    // These operations take no operands. For example, "drag" takes 2 and "wheel" takes 3.
    static const QStringList plain = {
        QStringLiteral("in"),   QStringLiteral("out"), QStringLiteral("default"), QStringLiteral("auto"),
        QStringLiteral("full"), QStringLiteral("fit"), QStringLiteral("save"),    QStringLiteral("undo")};
    if (plain.contains(op))
        return 0;
    if (op == QLatin1String("drag"))
        return 2;
    if (op == QLatin1String("wheel"))
        return 3;
    return -1;
}

// Checks word counts and integer operands only. delete-all stands alone; append, delete, preview
// and preview-library take one int; place and swap take three ints; crop takes a row and at least
// one operation.
bool wellFormed(const QStringList& w) {
    const auto ints = [&](qsizetype from) {
        for (qsizetype i = from; i < w.size(); ++i)
            if (!isInt(w[i]))
                return false;
        return true;
    };
    const QString& op = w.value(0);
    if (op == QLatin1String("delete-all"))
        return w.size() == 1;
    if (op == QLatin1String("append") || op == QLatin1String("delete") || op == QLatin1String("preview") ||
        op == QLatin1String("preview-library"))
        return w.size() == 2 && ints(1);
    if (op == QLatin1String("place") || op == QLatin1String("swap"))
        return w.size() == 4 && ints(1);
    if (op != QLatin1String("crop") || w.size() < 3 || !isInt(w[1]))
        return false;
    for (qsizetype i = 2; i < w.size(); ++i) {
        const int operands = cropOperandCount(w[i]);
        // Rejects an unknown operation, and one whose operands run past the end. For "crop 3 drag
        // 5", i = 2 and operands = 2, and 4 >= 4 fails.
        if (operands < 0 || i + operands >= w.size())
            return false;
        for (int k = 1; k <= operands; ++k)
            if (!isInt(w[i + k]))
                return false;
        // Skips the operands, so the loop's ++i lands on the next operation.
        i += operands;
    }
    return true;
}

void note(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void applyCrop(AlbumSession& session, Interaction& interaction, const QStringList& w) {
    // Each crop edit opens its own editor, so nothing carries over from an earlier crop edit
    // except what that one saved.
    CropEditor editor(session, interaction);
    editor.open();
    // A frame row no crop row shows counts as no selection.
    editor.select(editor.rowOfFrame(w[1].toLongLong()));
    for (qsizetype i = 2; i < w.size(); ++i) {
        const QString& op = w[i];
        const bool zoomOp = op == QLatin1String("in") || op == QLatin1String("out") ||
                            op == QLatin1String("default") || op == QLatin1String("drag") ||
                            op == QLatin1String("wheel");
        // With a frame selected and zoom disabled, the operation is skipped with a note. Its
        // operands are skipped too, so that they are not read as operations. Without a selection,
        // the operation goes to the editor.
        if (zoomOp && editor.selectedRow() >= 0 && !editor.zoomEnabled()) {
            note(QStringLiteral("crop %1: %2 is disabled for this frame").arg(w[1], op));
            i += cropOperandCount(op);
            continue;
        }
        // full and fit take no operands, so nothing more is skipped.
        if ((op == QLatin1String("full") || op == QLatin1String("fit")) && editor.selectedRow() >= 0 &&
            !editor.modeChoiceVisible()) {
            note(QStringLiteral("crop %1: %2 is not offered for this frame").arg(w[1], op));
            continue;
        }
        if (op == QLatin1String("in"))
            editor.zoomIn();
        else if (op == QLatin1String("out"))
            editor.zoomOut();
        else if (op == QLatin1String("default"))
            editor.defaultSize();
        else if (op == QLatin1String("auto"))
            editor.autoCrop();
        else if (op == QLatin1String("full"))
            editor.chooseMode(CropMode::FullFrame);
        else if (op == QLatin1String("fit"))
            editor.chooseMode(CropMode::Fitted);
        else if (op == QLatin1String("save"))
            editor.save();
        else if (op == QLatin1String("undo"))
            editor.undo();
        else if (op == QLatin1String("drag")) {
            const QPoint by(w[i + 1].toInt(), w[i + 2].toInt());
            i += 2;
            // Grab the picture where it shows inside the frame box.
            const QRect grip = editor.picture().intersected(QRect(QPoint(0, 0), editor.frameBox().size()));
            // When the press finds no picture, there is no move and no release either.
            if (!editor.press(grip.center())) {
                note(QStringLiteral("crop %1: no picture to drag").arg(w[1]));
                continue;
            }
            editor.move(grip.center() + by);
            editor.release();
        } else if (op == QLatin1String("wheel")) {
            // The three operands are X, Y and N, in the order written.
            editor.wheel({w[i + 1].toInt(), w[i + 2].toInt()}, w[i + 3].toInt());
            i += 3;
        }
    }
}

// Runs one checked edit. Every number is a row as printed, counted from 0.
void applyOne(AlbumSession& session, Interaction& interaction, TemplateManagement& management,
              const QStringList& w) {
    const QString& op = w[0];
    const auto number = [&](int i) { return w[i].toLongLong(); };
    const auto reportPreview = [&](const std::optional<TemplatePreviewRequest>& request) {
        if (request)
            note(QStringLiteral("preview %1 %2 %3")
                     .arg(request->token)
                     .arg(request->row)
                     .arg(request->columns.moban));
    };
    if (op == QLatin1String("append")) {
        management.appendByHand(number(1));
    } else if (op == QLatin1String("delete")) {
        management.deleteUsed(number(1));
    } else if (op == QLatin1String("delete-all")) {
        management.deleteAll();
    } else if (op == QLatin1String("place") || op == QLatin1String("swap")) {
        // place and swap first show template T. If it cannot be shown, the edit is dropped without
        // a note.
        if (!management.show(number(1)))
            return;
        // place drops photo P (word 3) onto frame F (word 2); swap exchanges frames F and G of the
        // shown template.
        const DropOutcome outcome = op == QLatin1String("place")
                                        ? management.drop(number(3), int(number(2)))
                                        : management.swap(int(number(2)), int(number(3)));
        if (outcome == DropOutcome::Ignored)
            note(QStringLiteral("%1: no such frame or photo in template %2")
                     .arg(w.join(QLatin1Char(' ')), w[1]));
    } else if (op == QLatin1String("preview")) {
        // The window previews the template shown by a click on it.
        if (number(1) >= 0 && number(1) < qsizetype(session.ListView_moban_shiyong.size()))
            management.show(number(1));
        reportPreview(management.usedPreview(number(1)));
    } else if (op == QLatin1String("preview-library")) {
        reportPreview(management.libraryPreview(number(1)));
    } else if (op == QLatin1String("crop")) {
        applyCrop(session, interaction, w);
    }
}

} // namespace

// Lines from the files come first, in file order, followed by the --edit values. An unreadable
// file, or the first malformed line, fails the whole parse.
Result<std::vector<PlanEdit>> parsePlanEdits(const QStringList& files, const QStringList& edits) {
    QStringList lines;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("--edits %1: cannot read the file").arg(path));
        // trimmed() also removes the '\r' of a line ending in "\r\n". Lines that start with '#',
        // and empty lines, are dropped.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')))
                lines.append(trimmed);
        }
    }
    lines.append(edits);
    std::vector<PlanEdit> parsed;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString& line : lines) {
        // Runs of whitespace separate the words, so "place  0 1 2" has four words.
        PlanEdit edit{line.split(space, Qt::SkipEmptyParts)};
        if (!wellFormed(edit.words))
            return fail(QStringLiteral("malformed edit: %1").arg(line));
        parsed.push_back(std::move(edit));
    }
    return parsed;
}

void applyPlanEdits(AlbumSession& session, Interaction& interaction, const std::vector<PlanEdit>& edits) {
    // One TemplateManagement serves every edit, applied in the order parsed.
    TemplateManagement management(session, interaction);
    for (const PlanEdit& edit : edits)
        applyOne(session, interaction, management, edit.words);
}

} // namespace orvane::cli
