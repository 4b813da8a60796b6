#pragma once

// A low layer reaching up: the check must refuse this.
#include "platform/high/high.hpp"
