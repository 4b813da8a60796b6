#pragma once

// A header including a layer its target links only privately.
#include "platform/side/side.hpp"
