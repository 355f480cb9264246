#pragma once

// What screens and games use of the runtime.

#include "runtime/Runtime.h"
#include "runtime/art/Library.h"
#include "runtime/core/Random.h"
#include "runtime/core/Text.h"
#include "runtime/display/Actor.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Timer.h"
#include "runtime/tween/Tween.h"

#include <array>
