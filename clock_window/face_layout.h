// The face layout moved to core/, the vocabulary every folder shares. This name is
// kept for the tools, harnesses and benchmarks that still include it.
#pragma once

#include "core/face_layout.h"  // IWYU pragma: export
