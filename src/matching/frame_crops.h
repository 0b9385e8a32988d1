#pragma once

// The crop geometry lives with the photos, where the crop editor uses it too; matching code may keep
// including it from here.
#include "photos/frame_crops.h"
