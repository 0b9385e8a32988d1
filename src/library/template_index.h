#pragma once

#include "album/result.h"

#include <QString>
#include <QStringList>

namespace orvane {

class AlbumSession;
class Interaction;

// Layers of a template parameter file and of a template movie.
inline constexpr int kTemplateParameterLayers = 20;
inline constexpr int kTemplateMovieLayers = 20;

// The library marker every template parameter file carries.
inline constexpr char kMarkerSection[] = "l_x_k_t_r_w_w_j_s_y";
inline constexpr char kMarkerKey[] = "l_x_k_t_r_w_w_j_s_y";
inline constexpr char kMarkerValue[] = "k_t_r_w_s_y_l_x";

// Items strictly between consecutive "|": "|a|b|c|" gives a, b, c; a text without two bars gives none.
QStringList splitBarList(const QString& text);

// The start-up steps that build the template index; they run once, in this order. A failure means the
// library is unusable and start-up ends; its message says why.
Status scanTemplateFiles(AlbumSession& session, Interaction& interaction);
Status readTemplateParameters(AlbumSession& session, Interaction& interaction);
void classifyTemplates(AlbumSession& session);
void countTemplatePhotos(AlbumSession& session);
void fillTemplateManagerList(AlbumSession& session);

// Start-up library loading: clears the work folder left by an earlier run, then the five steps above.
Status loadTemplateLibrary(AlbumSession& session, Interaction& interaction);

} // namespace orvane
