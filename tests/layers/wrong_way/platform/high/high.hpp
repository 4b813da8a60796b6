#pragma once

#include "platform/low/low.hpp"
