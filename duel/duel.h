#pragma once

// Everything of the rules, in one include.
#include "duel/colors.h"
#include "duel/field.h"
#include "duel/field_canvas.h"
#include "duel/game.h"
#include "duel/key_codes.h"
#include "duel/rider.h"
#include "duel/texts.h"
#include "duel/tick_clock.h"
