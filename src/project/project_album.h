#pragma once

#include "album/background_record.h"
#include "album/effect_record.h"
#include "album/frame_slot_record.h"
#include "album/lyric_record.h"
#include "album/music_record.h"
#include "album/output_settings.h"
#include "album/photo_record.h"
#include "album/tokens.h"
#include "album/used_template_record.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace orvane {

class AlbumSession;

// Which library template a used template is: its packed movie below the program folder and its name. Row
// numbers change when templates are added to or removed from the library; these do not.
struct TemplateIdentity {
    QString movie; // relative to the program folder, "/" separated
    QString name;
};

// The part of an album that a user made and a project keeps: every list and the choices that shape it.
// Nothing machine-generated (queues, pools, summaries, scratch names, prepared pictures) is in it.
struct ProjectAlbum {
    std::vector<PhotoRecord> photos;
    std::vector<UsedTemplateRecord> templates;
    std::vector<TemplateIdentity> identities; // one per used template
    std::vector<FrameSlotRecord> frames;
    std::vector<BackgroundRecord> backgrounds;
    std::vector<MusicRecord> music;
    std::vector<LyricRecord> lyrics;
    std::vector<EffectRecord> pictureEffects;
    std::vector<EffectRecord> textEffects;
    QString syncMode = QString::fromLatin1(token::moban_tongbu);
    QString allocationMode; // Edit_mobanfashi
    QString comboRow = QStringLiteral("0");
    int comboNeededLandscape = 0;
    int comboNeededPortrait = 0;
    int comboLandscapeCounter = -1;
    int comboPortraitCounter = -1;
    OutputSettings output;
    // Top-level fields this version does not know, written back as they came.
    QJsonObject extras;
    // Some background rows showed the library's default picture: it is unpacked again on opening.
    bool wantsDefaultBackground = false;
};

// The name of the default background picture that the library unpacks; rows showing it are stored as
// "default" and get it again when opened.
inline constexpr char kDefaultBackgroundName[] = "wj_0_or_6_6";

// A library path as a template identity names it: relative to the program folder when below it.
QString pathBelowProgram(const QString& path, const QString& programFolder);

// The album of a session, with each used template's identity taken from the session's library.
ProjectAlbum captureAlbum(const AlbumSession& session);

// Replaces the album of `session` with `album` (templates as they stand, no library lookup) and rebuilds
// what derives from it: photo queues, background pool, music and lyric summaries. The current photo, page
// and play counters go back to their start values.
void installAlbum(AlbumSession& session, ProjectAlbum album);

} // namespace orvane
