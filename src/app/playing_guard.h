#pragma once

namespace orvane {

class AlbumSession;
class Interaction;

// The guard every main-window command applies first: while the album preview plays it shows
// "正在播放相册,点停止按钮后,再操作！" and the command does nothing else. True when refused.
bool refuseWhilePlaying(const AlbumSession& session, Interaction& interaction);

} // namespace orvane
