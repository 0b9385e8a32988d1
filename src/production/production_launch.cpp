/*
 * Runs everything that comes before a production, in order: the session checks, then the
 * album-type window, the name, the folder with a write probe and the overwrite question, and only
 * then the caller's produce callback. Each failed check shows its message through the Interaction
 * and gives Refused, and each declined window or question gives Cancelled. After the checks have
 * passed, releaseEffectOverlays runs whatever the outcome.
 */
#include "production/production_launch.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/texts.h"
#include "album/tokens.h"
#include "production/output_rules.h"
#include "production/production_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

namespace orvane {

// The checks run in a fixed order, and the first one that fails sets the message. The music check
// only applies when syncMode equals token::yinyue_tongbu.
Status checkProductionLaunch(const AlbumSession& session) {
    if (session.Edit_tuichu == QLatin1String(token::bofang_kaishi))
        return fail(production_text::zhengzaiBofang);
    if (session.ListView_daoru_zhaopian.empty())
        return fail(production_text::meiyouZhaopian);
    if (session.syncMode == QLatin1String(token::yinyue_tongbu) && session.ListView_daoru_yinyue.empty())
        return fail(production_text::meiyouYinyue);
    if (session.ListView_moban_shiyong.empty())
        return fail(production_text::meiyouMoban);
    // At least one used template must have zhaopianpipei equal to text::yiwancheng; the other
    // templates may still be unfinished.
    const bool anyComplete =
        std::any_of(session.ListView_moban_shiyong.begin(), session.ListView_moban_shiyong.end(),
                    [](const UsedTemplateRecord& used) { return used.zhaopianpipei == text::yiwancheng; });
    if (!anyComplete)
        return fail(production_text::meiyouWancheng);
    return Status::success();
}

Status checkSaveFolder(const QString& folder) {
    const Failure refusal = fail(production_text::wufaXieru.arg(folder));
    if (!QFileInfo(folder).isDir())
        return refusal;
    // Permissions alone do not tell (read-only mounts, ACLs): try a file.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".orvane-XXXXXX")));
    // The probe file is removed when probe goes out of scope. A folder that exists but cannot take
    // a new file is refused.
    if (!probe.open())
        return refusal;
    return Status::success();
}

LaunchOutcome launchProduction(AlbumSession& session, const QString& albumType, LaunchChoices& choices,
                               Interaction& interaction, const std::function<LaunchOutcome()>& produce) {
    if (const Status checked = checkProductionLaunch(session); !checked) {
        interaction.message(checked.error());
        return LaunchOutcome::Refused;
    }
    OutputSettings& settings = session.outputSettings;
    // The name of the last album is offered again; the user changes it or keeps it.
    const QString lastName = settings.Edit_xiangce_mingcheng;
    // The name is written back after prepareForType, so the last name survives whatever that call
    // set it to.
    prepareForType(settings, albumType);
    settings.Edit_xiangce_mingcheng = lastName;
    session.Edit_zhizuo_kaishi = QString::fromLatin1(token::zhizuo_kaishi);
    // The lambda gathers every exit that comes after the checks, so releaseEffectOverlays below
    // runs on each of them.
    const LaunchOutcome outcome = [&] {
        if (!choices.chooseOutput(settings))
            return LaunchOutcome::Cancelled;
        // The name is checked here as well, so a name set by any LaunchChoices, and not only by
        // the window, gets checked.
        if (const Status name = checkAlbumName(settings.Edit_xiangce_mingcheng, albumType); !name) {
            interaction.message(name.error());
            return LaunchOutcome::Refused;
        }
        settings.Edit_xiangce_baocun_weizhi = saveFolderFrom(choices.chooseFolder());
        if (settings.Edit_xiangce_baocun_weizhi.isEmpty())
            return LaunchOutcome::Cancelled;
        if (const Status folder = checkSaveFolder(settings.Edit_xiangce_baocun_weizhi); !folder) {
            interaction.message(folder.error());
            return LaunchOutcome::Refused;
        }
        const QString output = outputFilePath(settings);
        // isSymLink is tested so that a dangling link, for which exists() is false, still reaches
        // the plain-file test and is refused.
        const QFileInfo existing(output);
        if (existing.exists() || existing.isSymLink()) {
            // Only a plain file is ever replaced.
            if (!existing.isFile()) {
                interaction.message(production_text::wufaXieru.arg(output));
                return LaunchOutcome::Refused;
            }
            if (!interaction.confirm(production_text::zhizuoXiangce,
                                     production_text::wenjianCunzai.arg(output)))
                return LaunchOutcome::Cancelled;
        }
        session.Edit_mcl_caozuo_leixing = QString::fromLatin1(token::MCL_zhizuo_xiangce);
        return produce();
    }();
    releaseEffectOverlays(session);
    return outcome;
}

// Walks the TForm33 list and then the TForm32 list; any other value of shifouchuangjiankongjian is
// left unchanged.
void releaseEffectOverlays(AlbumSession& session) {
    for (auto* list : {&session.TForm33_ListView_Image, &session.TForm32_ListView_Image})
        for (EffectRecord& effect : *list)
            if (effect.shifouchuangjiankongjian == QLatin1String(token::chuangjian))
                effect.shifouchuangjiankongjian = QString::fromLatin1(token::wu);
}

} // namespace orvane
