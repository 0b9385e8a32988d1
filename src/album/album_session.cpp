// Compiles the session header, and with it every record type, as part of the core.
#include "album/album_session.h"
