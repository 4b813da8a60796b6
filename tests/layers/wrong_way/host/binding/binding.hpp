#pragma once
#include "extension/model/model.hpp"
