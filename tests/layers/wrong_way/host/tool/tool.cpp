// Linked, but outside the binding room: refused.
#include "extension/model/model.hpp"
#include "host/binding/binding.hpp"
